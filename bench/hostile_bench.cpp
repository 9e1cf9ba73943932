// Figures for hostile data: the bytes the play log writes per simulated day, against a
// rewrite of the whole log per line as reference; and the Chinese reading of long texts at
// two sizes, whose time ratio shows how the work grows with the text.
#include "media/spoken_chinese.h"
#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/message_log.h"
#include "store/text_file.h"
#include "timing.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLinesAtStart = 10000; // a log kept for a few months
constexpr int kLinesPerDay = 400;    // a busy day: every item, speech and chime noted

// Bytes this process has written so far (write and pwrite calls, cache or not).
qint64 bytesWritten()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

QString logLine(int i) { return QStringLiteral("[2026-12-14 08:%1:00]早间音乐,文件错误:/媒体/节目%2.mp3").arg(i % 60, 2, 10, QLatin1Char('0')).arg(i); }

QString startingLog()
{
    QString text;
    for (int i = 0; i < kLinesAtStart; ++i)
        text += logLine(i) + QStringLiteral("\r\n");
    return text;
}

// The station's message log through one simulated day.
qint64 dayOfTheLog(const QString& file)
{
    tov::platform::SimClock clock(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    tov::platform::Trace trace(clock);
    tov::MessageLog log(file, clock, trace);
    log.load();
    const qint64 before = bytesWritten();
    for (int i = 0; i < kLinesPerDay; ++i)
        log.append(logLine(i));
    return bytesWritten() - before;
}

// The reference: the whole log written again for every line.
qint64 dayOfRewrites(const QString& file)
{
    QString text = tov::readGb18030Text(file);
    const qint64 before = bytesWritten();
    for (int i = 0; i < kLinesPerDay; ++i) {
        text += logLine(i) + QStringLiteral("\r\n");
        tov::writeGb18030Text(file, text);
    }
    return bytesWritten() - before;
}

QString announcement(int kilobytes)
{
    const QString piece = QStringLiteral("各位顾客请注意，本店于2026-12-24 10:30开始促销，全场8.5折，满300元减50元，详询3号柜台。");
    QString text;
    while (text.size() * 2 < kilobytes * 1024)
        text += piece;
    return text;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString station = dir.filePath(QStringLiteral("station.txt"));
    const QString reference = dir.filePath(QStringLiteral("reference.txt"));
    tov::writeGb18030Text(station, startingLog());
    tov::writeGb18030Text(reference, startingLog());
    const qint64 appended = dayOfTheLog(station);
    const qint64 rewritten = dayOfRewrites(reference);
    std::printf("play log, %d lines a day on a log of %d lines:\n", kLinesPerDay, kLinesAtStart);
    std::printf("  station (append per line):       %12lld bytes per simulated day\n", (long long)appended);
    std::printf("  reference (rewrite per line):    %12lld bytes per simulated day\n", (long long)rewritten);
    std::printf("  ratio reference / station:       %12.0f\n", double(rewritten) / double(std::max<qint64>(appended, 1)));

    const QString small = announcement(64);
    const QString large = announcement(512);
    const double smallMs = timedMs([&] { tov::spokenChinese(small); });
    const double largeMs = timedMs([&] { tov::spokenChinese(large); });
    std::printf("Chinese reading: 64 KB %.1f ms, 512 KB %.1f ms, ratio %.1f (8 is linear, 64 quadratic)\n", smallMs,
                largeMs, largeMs / smallMs);
    return 0;
}
