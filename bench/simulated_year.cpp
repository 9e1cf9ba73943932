// The station's simulated run (as --simulate runs it) over a data folder, printing at every
// new simulated month the resident memory, the trace so far and what the station would have
// written to disk, and at the end the wall time and the bytes written per simulated day.
#include "app/simulation.h"
#include "media/duration_cache.h"
#include "media/media_probe.h"
#include "store/memory_writes.h"
#include "timing.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <clocale>
#include <cstdio>

#include <sys/resource.h>

namespace {

// The resident set of the process in kB (VmRSS, or VmHWM for the peak); -1 when unknown.
qint64 memoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Takes the trace lines, counts them and notes each month they reach.
class MonthlyReport final : public QIODevice {
public:
    MonthlyReport() { open(QIODevice::WriteOnly); }

    qint64 bytes() const { return bytes_; }
    qint64 lines() const { return lines_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        bytes_ += size;
        ++lines_;
        // {"t":"yyyy-MM-dd …: the month is at 6 … 12.
        const QByteArray month = QByteArray(data, int(std::min<qint64>(size, 13))).mid(6, 7);
        if (month != month_) {
            month_ = month;
            std::printf("  %s   VmRSS %7lld kB   trace %9lld lines %12lld bytes   station writes %10lld bytes\n",
                        month.constData(), static_cast<long long>(memoryKb("VmRSS:")),
                        static_cast<long long>(lines_), static_cast<long long>(bytes_),
                        static_cast<long long>(tov::bytesWrittenToMemory()));
            std::fflush(stdout);
        }
        return size;
    }

private:
    QByteArray month_;
    qint64 bytes_ = 0;
    qint64 lines_ = 0;
};

// CPU seconds of the process so far (user and system): the figure a busy machine changes least.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 4) {
        std::fprintf(stderr, "usage: simulated_year DATA_DIR \"FROM\" \"UNTIL\" (yyyy-MM-dd HH:mm:ss)\n");
        return 2;
    }
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    tov::SimulationRequest request;
    request.dataDir = QString::fromLocal8Bit(argv[1]);
    request.from = QDateTime::fromString(QString::fromLocal8Bit(argv[2]), format);
    request.until = QDateTime::fromString(QString::fromLocal8Bit(argv[3]), format);
    if (!request.from.isValid() || !request.until.isValid() || request.until <= request.from) {
        std::fprintf(stderr, "simulated_year: FROM and UNTIL must be \"%s\", FROM first\n", qPrintable(format));
        return 2;
    }
    tov::DurationCache durations(tov::probeDuration);
    request.durationOf = [&durations](const QString& path) { return durations.secondsOf(path); };

    MonthlyReport report;
    std::printf("month     resident memory, trace so far, bytes the station would have written so far\n");
    const double cpuBefore = cpuSeconds();
    const double ms = timedMs([&] { tov::runSimulation(request, report); });
    const double cpu = cpuSeconds() - cpuBefore;
    const qint64 written = tov::bytesWrittenToMemory();
    const double days = request.from.msecsTo(request.until) / 86'400'000.0;
    std::printf("simulated days                         %12.2f\n", days);
    std::printf("wall time                              %12.2f s\n", ms / 1000);
    std::printf("CPU time (user + system)               %12.2f s   %.3f s per simulated day\n", cpu,
                days > 0 ? cpu / days : 0.0);
    std::printf("trace                                  %12lld lines %lld bytes\n",
                static_cast<long long>(report.lines()), static_cast<long long>(report.bytes()));
    std::printf("bytes written to disk per simulated day %11.0f\n", days > 0 ? written / days : 0.0);
    std::printf("peak resident memory (VmHWM)           %12lld kB\n", static_cast<long long>(memoryKb("VmHWM:")));
    return 0;
}
