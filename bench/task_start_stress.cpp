// Task starts one after another with advertising between them, on a real X server: the
// station's windows, its mpv players drawing into the playback window's own native window
// and into the console's preview, the X calls of its clock tick, and windows shown and
// hidden between and during the tasks. The schedule runs on simulated time so that the
// starts come quickly; mpv plays in real time beside it. Prints how many tasks started and
// how long it took; a broken X connection ends the process.
// Usage (on an X server): task_start_stress [starts]
#include "app/station.h"
#include "app/ui/main_window.h"
#include "display/ui/operator_windows_above.h"
#include "display/ui/overlay_window.h"
#include "display/ui/playback_window.h"
#include "media/mpv_player.h"
#include "platform/linux_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/sim_speech_engine.h"
#include "station/window_states.h"
#include "store/ini_file.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

using namespace tov;

constexpr int kTaskEverySeconds = 30;
constexpr int kTaskSeconds = 15;
const QTime kFirstTask(9, 0);

bool make(const QString& program, const QStringList& args) { return QProcess::execute(program, args) == 0; }

void write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    IniFile ini;
    ini.setPath(file);
    ini.writeString(section, key, value);
}

// Advertising (two pictures and music) after a 10 s start delay, and the tasks, each playing
// a short video in a loop.
bool writeData(const QString& data, int tasks)
{
    const QString video = data + QStringLiteral("/task.mp4");
    const QString music = data + QStringLiteral("/ad.wav");
    if (!make(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                                         "-t", "6", "-pix_fmt", "yuv420p", video})
        || !make(QStringLiteral("sox"), {"-n", "-r", "22050", "-c", "1", music, "synth", "120", "sine", "440"}))
        return false;
    QStringList pictures;
    for (const auto& [name, colour] : {std::pair{"red.png", Qt::red}, std::pair{"blue.png", Qt::blue}}) {
        QImage image(640, 360, QImage::Format_RGB32);
        image.fill(colour);
        pictures << data + QLatin1Char('/') + QLatin1String(name);
        image.save(pictures.last());
    }
    const QString control = data + QStringLiteral("/【CONTROL】.ini");
    write(control, QStringLiteral("复选控制"), QStringLiteral("显示图片"), QStringLiteral("1"));
    write(control, QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"), QStringLiteral("10"));
    const QString ad = data + QStringLiteral("/【IMAGE】.ini");
    write(ad, QStringLiteral("设置"), QStringLiteral("图片切换时间"), QStringLiteral("5"));
    write(ad, QStringLiteral("图片文件数量"), QStringLiteral("数量"), QString::number(pictures.size()));
    for (int i = 0; i < pictures.size(); ++i)
        write(ad, QStringLiteral("图片"), QString::number(i) + QStringLiteral("图片路径"), pictures[i]);
    write(ad, QStringLiteral("多媒体文件数量"), QStringLiteral("多媒体数量"), QStringLiteral("1"));
    write(ad, QStringLiteral("歌曲"), QStringLiteral("0歌曲名称"), music);

    IniTable table;
    for (int i = 0; i < tasks; ++i) {
        const QTime start = kFirstTask.addSecs(i * kTaskEverySeconds);
        const QString name = QStringLiteral("任务%1").arg(i);
        table.addSection(QStringLiteral("FileInfo%1").arg(i + 1)).entries = {
            {"Name", name},          {"Time", start.toString("HH:mm:ss")},
            {"Duration", start.addSecs(kTaskSeconds).toString("HH:mm:ss")},
            {"Type", "50"},          {"Device", "每天"}, {"Recurrence", "循环"}, {"Remind", "开"},
            {"Index", QString::number(i + 1)}, {"IsSongs", "0"}, {"SongsCtrlStop", "1"}};
        const QString own = data + QLatin1Char('/') + name + QStringLiteral(".ini");
        write(own, QStringLiteral("多媒体文件数量"), QStringLiteral("数量"), QStringLiteral("1"));
        write(own, QStringLiteral("歌曲"), QStringLiteral("0歌曲名称"), video);
    }
    IniFile songs;
    songs.setPath(data + QStringLiteral("/【SONG】.ini"));
    return songs.writeTable(table);
}

// Between the starts the operator and the screen-saver mode show and hide windows: the
// playback window, the console, and a dialog of the operator over the playback window.
void showAndHide(Station& station, QWidget& console, int second)
{
    switch (second % 23) {
    case 3:
        station.displayParts().display.hidePlaybackWindows();
        break;
    case 5:
        station.displayParts().display.show();
        break;
    case 9:
        station.windows().setVisible(WindowStates::kMain, false);
        break;
    case 12:
        station.windows().setVisible(WindowStates::kMain, true);
        break;
    case 15: {
        auto* dialog = new QDialog(&console);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QStringLiteral("stress"));
        dialog->resize(300, 200);
        dialog->show();
        QTimer::singleShot(700, dialog, &QWidget::close);
        break;
    }
    default:
        break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "task_start_stress: needs an X server (DISPLAY)\n");
        return 2;
    }
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir dir;
    if (!writeData(dir.path(), starts + 1)) {
        std::fprintf(stderr, "task_start_stress: cannot make the media (ffmpeg, sox)\n");
        return 2;
    }

    platform::SimClock clock(QDateTime(QDate(2026, 12, 14), kFirstTask.addSecs(-40)));
    platform::Trace trace(clock);
    platform::ScriptedDialogs dialogs(&trace);
    platform::LinuxSystemServices system;
    MpvOptions sound;
    sound.ao = QStringLiteral("null");
    MpvPlayerFactory players(sound);
    platform::SimSpeechEngine speech(clock);
    platform::Platform platform{clock, dialogs, system, trace, players, speech};

    Station station(platform, DataFolder(dir.path()), false);
    MainWindow console(station);
    PlaybackWindow playback(station.displayParts(), station.mainPlayer(),
                            station.folder().file(PlaybackWindow::kBackground));
    QObject::connect(&station, &Station::mainLoaded, &playback, &PlaybackWindow::stationLoaded);
    OverlayWindow overlay(station.displayParts().overlay, station.displayParts().upMove, station.windows(), station.folder());
    overlay.follow(&playback);
    OperatorWindowsAbove operatorWindowsAbove(&playback, &overlay);
    station.start();

    QElapsedTimer took;
    took.start();
    int started = 0;
    int videoShown = 0;
    QString last;
    for (int second = 0; started < starts; ++second) {
        clock.advanceBy(1000);
        QTest::qWait(25);
        showAndHide(station, console, second);
        const QString now = station.running().startText;
        if (now != last && !now.isEmpty()) {
            ++started;
            if (started % 20 == 0)
                std::printf("%d starts, %.0f s\n", started, took.elapsed() / 1000.0);
            std::fflush(stdout);
        }
        if (playback.isVisible() && playback.playerArea()->isVisible())
            ++videoShown;
        last = now;
    }
    std::printf("task starts: %d, simulated seconds with the video shown: %d, real time: %.0f s\n", started,
                videoShown, took.elapsed() / 1000.0);
    return 0;
}
