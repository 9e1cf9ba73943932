#pragma once

#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/message_log.h"
#include "store/ini_file.h"
#include "tests/store/code_page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace tov::test {

// A data folder on Monday 2026-12-14 holding one table as the old program wrote it (code page
// 936, CR LF). The data folder sits inside root, so a test can see whether anything beside it
// was touched.
class OldProgramFolder : public ::testing::Test {
protected:
    static inline const QDate kMonday{2026, 12, 14};

    explicit OldProgramFolder(QString tableName) : tableName_(std::move(tableName)) { QDir().mkpath(folder.path()); }

    QString path(const QString& name) const { return folder.filePath(name); }

    // The file from its text, lines joined by CR LF.
    void put(const QString& name, const QString& text) const
    {
        QByteArray bytes = stored(text.toUtf8().constData());
        bytes.replace("\r\n", "\n").replace("\n", "\r\n");
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void putTable(const QString& text) const { put(tableName_, text); }

    IniFile table() const
    {
        IniFile file;
        file.setPath(path(tableName_));
        return file;
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList sections() const
    {
        QStringList names;
        table().sectionNames(names);
        return names;
    }
    QString key(const QString& section, const QString& key) const { return table().readWhole(section, key); }

    QTemporaryDir root;
    QDir folder{root.filePath(QStringLiteral("data"))};
    platform::SimClock clock{QDateTime(kMonday, QTime(8, 0))};
    platform::Trace trace{clock};
    MessageLog log{path(QStringLiteral("【PLAYLOG】.txt")), clock, trace};

private:
    QString tableName_;
};

} // namespace tov::test
