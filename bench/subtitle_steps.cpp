// The subtitle line on the real overlay window, on the wall clock: how regular its steps are
// and what moving it costs. Prints, for a phase with a subtitle moving at 5 px per 50 ms and
// a phase with subtitles switched off, the CPU seconds used, and for the moving phase how
// many steps came more than one interval late.
//
//   xvfb-run -a ./build/bench/subtitle_steps [SECONDS]

#include "app/ui/desktop_platform.h"
#include "display/ui/overlay_window.h"
#include "subtitle/ui/subtitle_line_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <clocale>
#include <cstdio>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void write(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringEncoder("GB18030").encode(text));
}

void runFor(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("【CONTROL】.ini")),
          QStringLiteral("[复选控制]\r\n滚动文字=1\r\n[ZM_SET]\r\nManner=1\r\nMOVE=5\r\nJUMP=50\r\nY=600\r\n"
                         "show_ZM_Backcolor=1\r\nZM_BackColor=8388608\r\n"));
    write(dir.filePath(QStringLiteral("【SCROLL】.ini")),
          QStringLiteral("[Scroll1]\r\ncontent=欢迎光临本店，今日全场商品八折优惠，会员再享九五折\r\n"));

    tov::DesktopPlatform desktop;
    tov::Station station(desktop.platform(), tov::DataFolder(dir.path()), false);
    tov::OverlayWindow overlay(station.displayParts().overlay, station.displayParts().upMove, station.windows(), station.folder());
    overlay.setGeometry(0, 0, 1280, 720);
    tov::SubtitleLineView line(station.subtitles().scheduler, station.subtitles().store);
    overlay.addElement(line.band());
    overlay.addElement(line.line());
    station.windows().setVisible(tov::OverlayState::kWindow, true);

    QElapsedTimer clock;
    QList<qint64> steps;
    QObject::connect(&station.subtitles().scheduler, &tov::SubtitleScheduler::lineMoved, &overlay,
                     [&] { steps.append(clock.nsecsElapsed()); });
    station.start();
    runFor(7); // the splash, then the load

    clock.start();
    steps.clear();
    const double movingStart = cpuSeconds();
    runFor(seconds);
    const double moving = cpuSeconds() - movingStart;
    const qint64 intervalNs = qint64(station.subtitles().scheduler.stepIntervalMs()) * 1'000'000;
    int late = 0;
    qint64 worst = 0;
    for (qsizetype i = 1; i < steps.size(); ++i) {
        const qint64 gap = steps[i] - steps[i - 1];
        late += gap > 2 * intervalNs ? 1 : 0;
        worst = std::max(worst, gap);
    }
    const qsizetype stepCount = steps.size();

    station.options().setOn(tov::SubtitleStore::kSwitchKey, false);
    const double idleStart = cpuSeconds();
    runFor(seconds);
    const double idle = cpuSeconds() - idleStart;

    std::printf("seconds per phase       %d\n", seconds);
    std::printf("steps                   %lld (expected about %lld)\n", static_cast<long long>(stepCount),
                static_cast<long long>(seconds * 1'000'000'000LL / intervalNs));
    std::printf("steps late > 1 interval %d\n", late);
    std::printf("longest gap             %.1f ms\n", worst / 1e6);
    std::printf("CPU moving              %.2f s\n", moving);
    std::printf("CPU no subtitle         %.2f s\n", idle);
    std::printf("ratio                   %.2f\n", idle > 0 ? moving / idle : 0.0);
    return 0;
}
