// Measures the loudness of each file given, on the calling thread, and prints per file: its
// length, the CPU seconds the measurement took, how many times real time that is, and how
// much the process's resident memory grew (peak and after).
#include "media/loudness_meter.h"
#include "media/media_probe.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: loudness_bench FILE...\n");
        return 2;
    }
    for (const QString& file : files) {
        const double seconds = tov::probeDuration(file);
        const long rssBefore = statusKiB("VmRSS:");
        const long peakBefore = statusKiB("VmHWM:");
        const double cpuBefore = cpuSeconds();
        const auto level = tov::measureFileLoudness(file);
        const double cpu = cpuSeconds() - cpuBefore;
        if (!level) {
            std::printf("%s: no level\n", qPrintable(file));
            return 1;
        }
        std::printf("%s: %.0f s of sound, %.1f LUFS, %.1f dBTP, %.2f CPU s, %.0fx real time, "
                    "memory +%ld KiB at its peak, +%ld KiB after\n",
                    qPrintable(file), seconds, level->integratedLufs, level->truePeakDbtp, cpu, seconds / cpu,
                    statusKiB("VmHWM:") - peakBefore, statusKiB("VmRSS:") - rssBefore);
    }
    return 0;
}
