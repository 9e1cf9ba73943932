#include "history/history_store.h"
#include "tests/history/history_files.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tov {
namespace {

QString integrityOf(const QString& path)
{
    sqlite3* db = nullptr;
    QString verdict;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (sqlite3_step(check) == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// A recording station killed at a random moment: the file stays whole, every row it kept is
// there in order, and only the rows of about the last second are lost.
TEST(HistoryKill, aKilledRecorderLosesAtMostTheLastSecondAndNeverCorruptsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(HistoryStore::kFileName);
    qint64 rowsBefore = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        QProcess child;
        child.start(QStringLiteral(TOV_HISTORY_CHILD), {dir.path()});
        ASSERT_TRUE(child.waitForReadyRead(10000)) << child.errorString().toStdString();
        // The kill falls at a random moment once rows of this run reach the disk, however slowly
        // a loaded machine opens the file.
        QDeadlineTimer started(20000);
        while (!started.hasExpired() && testing::rowsOnDisk(path).size() <= rowsBefore)
            QThread::msleep(50);
        ASSERT_GT(testing::rowsOnDisk(path).size(), rowsBefore) << "no row reached the disk";
        QThread::msleep(1500 + QRandomGenerator::global()->bounded(1000));
        const QDateTime killed = QDateTime::currentDateTime();
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the recorder stopped by itself";

        EXPECT_EQ(integrityOf(path), QStringLiteral("ok"));
        const QList<PlayRecord> rows = testing::rowsOnDisk(path);
        ASSERT_GT(rows.size() - rowsBefore, 100) << "the recorder hardly recorded";
        // Each run counts from 0 again.
        for (qint64 i = rowsBefore; i < rows.size(); ++i)
            ASSERT_EQ(rows[i].name, QString::number(i - rowsBefore)) << "a row in the middle is missing";
        EXPECT_GE(rows.last().start.secsTo(killed), 0);
        // The last second, the whole second the rows keep, and a slow machine's delay.
        EXPECT_LE(rows.last().start.secsTo(killed), 3) << "more than the last second was lost";
        rowsBefore = rows.size();
    }
}

} // namespace
} // namespace tov
