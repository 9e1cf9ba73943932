#pragma once

#include "store/ini_file.h"

#include <gtest/gtest.h>

namespace tov::test {

// One media task "Morning", 09:00:00 to 09:30:00 every day, of one item, written as the older
// station wrote it. A missing item would leave the task at the next save.
inline void writeMorningTask(const QString& folder, const QString& item)
{
    using namespace Qt::StringLiterals;
    IniFile table;
    table.setPath(folder + u"/【SONG】.ini"_s);
    IniTable rows;
    rows.addSection(u"FileInfo1"_s).entries = {
        {u"Name"_s, u"Morning"_s}, {u"Time"_s, u"09:00:00"_s}, {u"Duration"_s, u"09:30:00"_s}, {u"Type"_s, u"60"_s},
        {u"Device"_s, u"每天"_s},  {u"Recurrence"_s, u"循环"_s}, {u"Remind"_s, u"开"_s},      {u"Index"_s, u"1"_s},
        {u"IsSongs"_s, u"0"_s},    {u"SongsCtrlStop"_s, u"1"_s}};
    ASSERT_TRUE(table.writeTable(rows));
    IniFile task;
    task.setPath(folder + u"/Morning.ini"_s);
    IniTable items;
    items.addSection(u"多媒体文件数量"_s).entries = {{u"数量"_s, u"1"_s}};
    items.addSection(u"歌曲"_s).entries = {{u"0歌曲名称"_s, item}};
    ASSERT_TRUE(task.writeTable(items));
}

} // namespace tov::test
