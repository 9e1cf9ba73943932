/*
 * Builds the versions that the crash writer alternates between: table A with 300 task sections,
 * table B with 200, and a single-key change to each.
 */
#include "tests/store/crash_versions.h"

namespace tov::crashtest {
namespace {

IniTable tasks(int count, const QString& version)
{
    IniTable table;
    // The version letter is written both in 状态 and in every task name, so a file that mixes A and
    // B can be detected.
    table.addSection(QStringLiteral("状态")).entries = {{QStringLiteral("版本"), version}};
    for (int i = 0; i < count; ++i) {
        table.addSection(QStringLiteral("任务%1").arg(i)).entries = {
            {QStringLiteral("名称"), QStringLiteral("节目%1 %2").arg(i).arg(version)},
            {QStringLiteral("时间"), QStringLiteral("%1:%2:00").arg(i % 24).arg(i % 60)},
            {QStringLiteral("文件"), QStringLiteral("D:\\音乐\\歌曲%1.mp3").arg(i)},
        };
    }
    return table;
}

} // namespace

IniTable tableA() { return tasks(300, QStringLiteral("A")); }
IniTable tableB() { return tasks(200, QStringLiteral("B")); }

bool changeOneKey(IniFile& ini) { return ini.writeString(QStringLiteral("状态"), QStringLiteral("已播放"), QStringLiteral("是")); }

} // namespace tov::crashtest
