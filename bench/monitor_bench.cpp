// The metrics endpoint under Prometheus-like load: the station's one-second tick publishes
// its metrics while a second process scrapes /metrics over loopback. Prints the tick's
// lateness (max, p99) without and with the scrapes, and the CPU time each scrape costs.
//
//   monitor_bench [SECONDS] [RATE]              default 20 s per run, 100 scrapes a second
//   monitor_bench --scrape PORT RATE SECONDS    the scraping process (the bench starts it;
//                                               bench/monitor_scrapes.sh points it at tovplayer)

#include "monitor/metrics_endpoint.h"
#include "monitor/prometheus_text.h"
#include "monitor/station_health.h"
#include "platform/real_clock.h"
#include "platform/trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tov;

namespace {

double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

// The tick's age in an answer, -1 without one.
double tickAge(const QByteArray& answer)
{
    const QByteArray key = "\ntovplayer_seconds_since_tick ";
    const qsizetype at = answer.indexOf(key);
    return at < 0 ? -1 : answer.mid(at + key.size(), answer.indexOf('\n', at + key.size()) - at - key.size()).toDouble();
}

// The tick's age the answer showed; -1 when none came.
double scrapeOnce(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(1000))
        return -1;
    socket.write("GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(1000)) {
        answer += socket.readAll();
        if (answer.endsWith('\n') && answer.contains("tovplayer_seconds_since_tick "))
            break;
    }
    return answer.startsWith("HTTP/1.1 200") ? tickAge(answer) : -1;
}

// Scrapes at the given rate, each on its own connection as Prometheus' first scrape is, and
// prints how many were answered, how long they took and the oldest tick an answer showed.
int scrapeLoop(quint16 port, int rate, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 periodNs = 1000000000LL / rate;
    std::vector<double> answerMs;
    int failed = 0;
    double oldestTick = 0;
    for (qint64 next = 0; clock.nsecsElapsed() < seconds * 1000000000LL; next += periodNs) {
        const qint64 wait = next - clock.nsecsElapsed();
        if (wait > 0)
            QThread::usleep(wait / 1000);
        const qint64 start = clock.nsecsElapsed();
        const double age = scrapeOnce(port);
        if (age >= 0) {
            answerMs.push_back((clock.nsecsElapsed() - start) / 1e6);
            oldestTick = std::max(oldestTick, age);
        } else {
            ++failed;
        }
    }
    std::printf("%zu %d %.2f %.2f %.3f\n", answerMs.size(), failed, percentile(answerMs, 0.5),
                percentile(answerMs, 0.99), oldestTick);
    return 0;
}

struct Run {
    std::vector<double> latenessMs;
    std::vector<double> publishMs;
    double processCpuMs = 0;
    double tickThreadCpuMs = 0;
    QByteArray scraper; // the scraper's line: answered failed p50 p99 oldest-tick
};

// One run of the given seconds on the real clock, with a scraper process when rate > 0.
Run runFor(platform::RealClock& clock, StationHealth& health, MetricsEndpoint& endpoint, int seconds, int rate)
{
    Run run;
    QProcess scraper;
    QEventLoop loop;
    platform::Timer* tick = clock.createTimer(QStringLiteral("tick"), 1000, nullptr, platform::Timer::Kind::SecondTick);
    int ticks = 0;
    QObject::connect(tick, &platform::Timer::timeout, [&] {
        const qint64 wall = QDateTime::currentMSecsSinceEpoch();
        run.latenessMs.push_back(double(wall % 1000 - platform::RealClock::kSecondTickLagMs));
        QElapsedTimer publish;
        publish.start();
        endpoint.publish(prometheusText(health.metrics()));
        run.publishMs.push_back(publish.nsecsElapsed() / 1e6);
        if (++ticks > seconds)
            loop.quit();
    });
    if (rate > 0)
        scraper.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--scrape"), QString::number(endpoint.port()), QString::number(rate),
                       QString::number(seconds)});
    const double process = cpuMs(RUSAGE_SELF);
    const double thread = cpuMs(RUSAGE_THREAD);
    tick->start();
    loop.exec();
    run.processCpuMs = cpuMs(RUSAGE_SELF) - process;
    run.tickThreadCpuMs = cpuMs(RUSAGE_THREAD) - thread;
    delete tick;
    if (rate > 0) {
        scraper.waitForFinished(seconds * 1000 + 10000);
        run.scraper = scraper.readAllStandardOutput().trimmed();
    }
    return run;
}

void print(const char* name, const Run& run)
{
    std::printf("%-16s tick lateness max %6.1f ms  p99 %6.1f ms   publish p99 %.3f ms   "
                "station CPU %7.1f ms (tick thread %6.1f ms)\n",
                name, *std::max_element(run.latenessMs.begin(), run.latenessMs.end()), percentile(run.latenessMs, 0.99),
                percentile(run.publishMs, 0.99), run.processCpuMs, run.tickThreadCpuMs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--scrape"))
        return scrapeLoop(args[2].toUShort(), args[3].toInt(), args[4].toInt());
    const int seconds = args.size() > 1 ? args[1].toInt() : 20;
    const int rate = args.size() > 2 ? args[2].toInt() : 100;

    platform::RealClock clock;
    platform::Trace trace(clock);
    // A station in the middle of its day: a task item runs, items of several kinds have ended.
    StationHealth health({.clock = clock,
                          .trace = trace,
                          .folder = QDir::tempPath(),
                          .workState = [] { return StationHealth::WorkState::Working; },
                          .runningItem = [] { return StationHealth::RunningItem{"影音任务", "早间音乐"}; },
                          .nextTaskStart = [] { return QDateTime::currentDateTime().addSecs(3600); }});
    for (const char* kind : {"影音任务", "广告音乐", "广告图片", "播音任务", "背景音乐", "字幕", "整点报时"}) {
        for (int i = 0; i < 500; ++i)
            health.countEnded(QString::fromUtf8(kind), i % 50 == 0);
    }
    trace.record(QStringLiteral("net_time"), {{"state", "set"}});
    MetricsEndpoint endpoint;
    const QString failure = endpoint.start({.address = QHostAddress::LocalHost, .port = 0, .tokenDigest = {}});
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(failure));
        return 1;
    }

    std::printf("metrics endpoint, %d s per run, %d scrapes a second from another process over loopback\n", seconds, rate);
    const Run quiet = runFor(clock, health, endpoint, seconds, 0);
    print("without scrapes", quiet);
    const Run scraped = runFor(clock, health, endpoint, seconds, rate);
    print("with scrapes", scraped);
    const QList<QByteArray> fields = scraped.scraper.split(' ');
    if (fields.size() == 5) {
        const double answered = fields[0].toDouble();
        std::printf("scrapes answered %s, failed %s, answer time p50 %s ms, p99 %s ms\n", fields[0].constData(),
                    fields[1].constData(), fields[2].constData(), fields[3].constData());
        if (answered > 0)
            std::printf("station CPU per scrape %.1f us (tick thread %.2f us)\n",
                        (scraped.processCpuMs - quiet.processCpuMs) * 1000 / answered,
                        (scraped.tickThreadCpuMs - quiet.tickThreadCpuMs) * 1000 / answered);
    }
    return 0;
}
