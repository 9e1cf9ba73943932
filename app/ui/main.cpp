/*
 * Starts the program: decides from the raw arguments whether a screen is needed, builds a
 * QCoreApplication or a QApplication to match, then parses the command line and runs one mode,
 * chosen in this order: password digest, history report, day plan, simulation, or the full
 * station. The headless modes locate the data folder, do their work and write to stdout and
 * stderr, returning 2 on bad input. The station mode builds the desktop platform, the Station, the
 * console and each part's windows on runStation's stack, wires them together, starts the station
 * and runs the event loop, so every window lasts as long as the loop.
 */
#include "advertising/ui/advertising_windows.h"
#include "app/program_places.h"
#include "app/simulation.h"
#include "app/station.h"
#include "app/ui/desktop_platform.h"
#include "app/ui/main_window.h"
#include "app/ui/qt_translations.h"
#include "app/ui/splash_window.h"
#include "app/ui/station_icon.h"
#include "app/ui/tray_icon.h"
#include "display/ui/display_windows.h"
#include "history/history_report.h"
#include "history/ui/history_windows.h"
#include "media/duration_cache.h"
#include "media/loudness_cache.h"
#include "media/loudness_meter.h"
#include "media/media_probe.h"
#include "media/speech_loudness.h"
#include "platform/linux_local_zone.h"
#include "platform/service_notifier.h"
#include "speech/ui/speech_windows.h"
#include "station/program_info.h"
#include "subtitle/ui/subtitle_windows.h"
#include "utility/password_hash.h"
#include "utility/ui/utility_windows.h"
#include "volume/ui/volume_windows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QJsonObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// An empty error means the command line was accepted; simulate and report each hold either both
// FROM and UNTIL or nothing.
struct Arguments {
    QString dataDir;
    QStringList simulate; // FROM UNTIL
    QStringList report;   // FROM UNTIL
    bool totals = false;
    QString plan; // DATE
    bool json = false;
    bool answerYes = false;
    bool trace = false;
    bool passwordDigest = false;
    QString error;
};

// Both parsers below call this, so the quick screen check and the real parse know the same
// options.
void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(tov::kProductName);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder of the station's data files."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("simulate"),
                      QStringLiteral("Run from FROM until UNTIL (\"yyyy-MM-dd HH:mm:ss\") on simulated time and "
                                     "print every event as a JSON line."),
                      QStringLiteral("FROM")});
    // Defaults to "no"; answerYes is set only by the exact word "yes".
    parser.addOption({QStringLiteral("answer"), QStringLiteral("Answer to every question while simulating."),
                      QStringLiteral("yes|no"), QStringLiteral("no")});
    parser.addOption({QStringLiteral("trace"), QStringLiteral("Print every event of a real run as a JSON line.")});
    parser.addOption({QStringLiteral("password-digest"),
                      QStringLiteral("Read a master code and print its line for the [Password] section.")});
    parser.addOption({QStringLiteral("report"),
                      QStringLiteral("Print the play history from FROM until UNTIL (\"yyyy-MM-dd\" or \"yyyy-MM-dd "
                                     "HH:mm:ss\") as CSV."),
                      QStringLiteral("FROM")});
    parser.addOption({QStringLiteral("totals"), QStringLiteral("With --report: times played and seconds per name.")});
    parser.addOption({QStringLiteral("plan"),
                      QStringLiteral("Print what the station will run on DATE (\"yyyy-MM-dd\"), one line per item."),
                      QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("With --plan: print JSON lines.")});
    // The single positional UNTIL serves both --simulate and --report.
    parser.addPositionalArgument(QStringLiteral("UNTIL"), QStringLiteral("End of the simulated run or the report."));
}

// Help, the version and a wrong command line are answered on the terminal, where there may be
// no screen at all.
bool answeredWithoutScreen(const QStringList& args)
{
    // parse(), unlike process(), neither prints nor exits, so a bad command line only returns true
    // here.
    QCommandLineParser parser;
    describeOptions(parser);
    // A failed parse counts as terminal-only, so the later process() call, which prints the error
    // and exits, runs without a screen.
    if (!parser.parse(args))
        return true;
    const QStringList found = parser.optionNames();
    // startsWith covers every help spelling the parser knows, such as help-all, besides h and ?.
    return std::any_of(found.begin(), found.end(), [](const QString& name) {
        return name == QLatin1String("h") || name == QLatin1String("?") || name.startsWith(QLatin1String("help"))
               || name == QLatin1String("v") || name == QLatin1String("version");
    });
}

Arguments parseArguments(const QStringList& args)
{
    QCommandLineParser parser;
    describeOptions(parser);
    // process() prints help, the version or a parse error and ends the program itself.
    parser.process(args);

    Arguments a;
    a.dataDir = parser.value(QStringLiteral("data-dir"));
    a.answerYes = parser.value(QStringLiteral("answer")) == QLatin1String("yes");
    a.trace = parser.isSet(QStringLiteral("trace"));
    a.passwordDigest = parser.isSet(QStringLiteral("password-digest"));
    if (parser.isSet(QStringLiteral("simulate"))) {
        // Exactly one positional argument is required, so "--simulate FROM" without UNTIL, or with
        // extra words, sets the error.
        if (parser.positionalArguments().size() != 1)
            a.error = QStringLiteral("--simulate needs FROM and UNTIL");
        else
            a.simulate = {parser.value(QStringLiteral("simulate")), parser.positionalArguments().first()};
    }
    a.totals = parser.isSet(QStringLiteral("totals"));
    a.plan = parser.value(QStringLiteral("plan"));
    a.json = parser.isSet(QStringLiteral("json"));
    // When both --simulate and --report are given, both take the same UNTIL, and an error here
    // replaces one set above.
    if (parser.isSet(QStringLiteral("report"))) {
        if (parser.positionalArguments().size() != 1)
            a.error = QStringLiteral("--report needs FROM and UNTIL");
        else
            a.report = {parser.value(QStringLiteral("report")), parser.positionalArguments().first()};
    }
    return a;
}

int simulate(const Arguments& a, const QString& programDir)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    tov::SimulationRequest request;
    request.from = QDateTime::fromString(a.simulate[0], format);
    request.until = QDateTime::fromString(a.simulate[1], format);
    // Both times must match the format exactly; UNTIL equal to FROM is accepted, UNTIL before FROM
    // is not.
    if (!request.from.isValid() || !request.until.isValid() || request.until < request.from) {
        std::fprintf(stderr, "tovplayer: FROM and UNTIL must be \"yyyy-MM-dd HH:mm:ss\", FROM first\n");
        return 2;
    }
    // --data-dir is used when given, otherwise the candidate next to the program.
    request.dataDir = tov::DataFolder::locate(a.dataDir, tov::programPlaces(programDir).dataCandidate);
    tov::DurationCache durations(tov::probeDuration);
    // The lambda holds durations by reference, which stays valid because runSimulation returns
    // before this function ends.
    request.durationOf = [&durations](const QString& path) { return durations.secondsOf(path); };
    // A plan's gains come from the same measurements as a real run's.
    tov::LoudnessMeasuredAtOnce loudness(tov::measureFileLoudness);
    request.loudness = &loudness;
    tov::SpeechLevelsAtOnce speechLevels;
    request.speechLevelOf = [&speechLevels](const QString& voice, int rate) { return speechLevels.levelOf(voice, rate); };
    QFile out;
    // Unbuffered, so each JSON line reaches the reader as soon as it is written.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return tov::runSimulation(request, out);
}

int plan(const Arguments& a, const QString& programDir)
{
    const QDate day = QDate::fromString(a.plan, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) {
        std::fprintf(stderr, "tovplayer: DATE must be \"yyyy-MM-dd\"\n");
        return 2;
    }
    tov::SimulationRequest request;
    // startOfDay covers the whole local day, even one whose midnight is skipped by a clock change.
    request.from = day.startOfDay();
    request.until = day.addDays(1).startOfDay();
    request.dataDir = tov::DataFolder::locate(a.dataDir, tov::programPlaces(programDir).dataCandidate);
    tov::DurationCache durations(tov::probeDuration);
    request.durationOf = [&durations](const QString& path) { return durations.secondsOf(path); };
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    return tov::printDayPlan(request, a.json, out);
}

int report(const Arguments& a, const QString& programDir)
{
    const QString folder = tov::DataFolder::locate(a.dataDir, tov::programPlaces(programDir).dataCandidate);
    const auto request = tov::HistoryReport::fromArguments(folder, a.report[0], a.report[1], a.totals);
    // An empty request means FROM or UNTIL did not parse or came in the wrong order.
    if (!request) {
        std::fprintf(stderr, "tovplayer: FROM and UNTIL must be \"yyyy-MM-dd\" or \"yyyy-MM-dd HH:mm:ss\", FROM first\n");
        return 2;
    }
    QFile out;
    QFile errors;
    out.open(stdout, QIODevice::WriteOnly);
    errors.open(stderr, QIODevice::WriteOnly);
    return request->print(out, errors);
}

// The installer's master code, typed without echo, as the line the options file takes.
int printPasswordDigest()
{
    termios saved{};
    // Echo is turned off only on a terminal whose settings could be read; piped input is read as
    // is.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        // The prompt goes to stderr so stdout holds nothing but the options line.
        std::fprintf(stderr, "master code: ");
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // The saved settings come back before the input is checked, so an empty answer still
        // restores echo.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    // Surrounding whitespace is dropped; an all-blank line counts as no code and ends with 2.
    const QString code = QString::fromLocal8Bit(line.c_str()).trimmed();
    if (code.isEmpty()) {
        std::fprintf(stderr, "tovplayer: no master code given\n");
        return 2;
    }
    std::printf("MasterCodeHash=%s\n", qPrintable(tov::hashPassword(code)));
    return 0;
}

// A service manager hears that the station is up once the console has loaded, a watchdog ping
// from every new second of the clock tick on the main thread, and the console's status text.
void tellServiceManager(tov::platform::ServiceNotifier& service, tov::Station& station)
{
    // Each connection uses the station as context, so it ends when the station is destroyed.
    QObject::connect(&station, &tov::Station::mainLoaded, &station, [&service] { service.ready(); });
    QObject::connect(&station.schedule().clockTick, &tov::ClockTick::timeShown, &station, [&service] { service.watchdogPing(); });
    QObject::connect(&station.status(), &tov::StatusLine::changed, &station,
                     [&service, &station] { service.status(station.status().summary()); });
    // For the watchdog's own test: the main thread stops after this many seconds.
    const int blockAfter = qEnvironmentVariableIntValue("TOVPLAYER_TEST_BLOCK_MAIN_AFTER_S");
    // An unset or non-numeric variable reads as 0 and leaves the main thread alone.
    if (blockAfter > 0)
        QTimer::singleShot(blockAfter * 1000, [] {
            // pause() in an endless loop keeps the main thread from ever returning to the event
            // loop, so watchdog pings stop.
            for (;;)
                pause();
        });
}

int runStation(const Arguments& a, bool zonePinned)
{
    // Here qApp is a QApplication, since main builds one whenever this mode is reached.
    auto* app = qApp;
    std::optional<tov::platform::LocalZoneWatch> zoneWatch;
    // The zone watch runs only when pinLocalZone succeeded at start.
    if (zonePinned)
        zoneWatch.emplace();
    // Hiding the console to the notification area must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(tov::stationIcon());
    if (!tov::installQtTranslations())
        std::fprintf(stderr, "tovplayer: Qt's Chinese translations are missing; its own dialogs stay in English\n");
    // The platform is built before the station that takes references to it and, being declared
    // first, is destroyed after it.
    tov::DesktopPlatform desktop;
    QFile out;
    // Tracing needs --trace and an open stdout; otherwise trace lines have nowhere to go.
    if (a.trace && out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        desktop.platform().trace.writeLinesTo(&out);
    const tov::ProgramPlaces places = tov::programPlaces(app->applicationDirPath());
    tov::Station station(desktop.platform(), tov::DataFolder(tov::DataFolder::choose(a.dataDir, places.dataCandidate)),
                         QSystemTrayIcon::isSystemTrayAvailable());
    tov::platform::ServiceNotifier service;
    tellServiceManager(service, station);
    tov::SplashWindow splash(station);
    tov::MainWindow mainWindow(station);
    // Each part's windows, built once.
    tov::platform::Platform& p = desktop.platform();
    // Each window set is handed what it uses from the station and platform, plus the console as
    // parent where needed.
    tov::DisplayWindows display({.display = station.displayParts(),
                                 .mainPlayer = station.mainPlayer(),
                                 .windows = station.windows(),
                                 .folder = station.folder(),
                                 .clock = p.clock,
                                 .console = &mainWindow});
    QObject::connect(&station, &tov::Station::mainLoaded, &display.playback, &tov::PlaybackWindow::stationLoaded);
    tov::SpeechWindows speech({.speech = station.speech(),
                               .status = station.status(),
                               .windows = station.windows(),
                               .clock = p.clock,
                               .dialogs = p.dialogs});
    tov::SubtitleWindows subtitles({.subtitles = station.subtitles(),
                                    .options = station.options(),
                                    .windows = station.windows(),
                                    .clock = p.clock,
                                    .dialogs = p.dialogs});
    // Subtitle elements are drawn in the display's overlay window.
    for (QWidget* element : subtitles.overlayElements())
        display.overlay.addElement(element);
    tov::AdvertisingWindows advertising({.advertising = station.advertising(), .windows = station.windows()});
    tov::VolumeWindows volume({.volume = station.volume(), .options = station.options(), .console = &mainWindow});
    QObject::connect(&mainWindow, &tov::MainWindow::volumeWindowWanted, &volume.timeOfDay,
                     &tov::TimeOfDayVolumeWindow::open);
    tov::UtilityWindows utility(
        {.utility = station.utility(), .windows = station.windows(), .clock = p.clock, .console = &mainWindow});
    tov::HistoryWindows history(
        {.history = station.history(), .clock = p.clock, .dialogs = p.dialogs, .console = &mainWindow});
    QObject::connect(&mainWindow, &tov::MainWindow::historyWindowWanted, &history.playHistory,
                     &tov::PlayHistoryWindow::open);
    // The tray is made only after the console has loaded and only with a notification area;
    // declared after the station, it is destroyed before it.
    std::unique_ptr<tov::TrayIcon> tray;
    QObject::connect(&station, &tov::Station::mainLoaded, &station, [&] {
        if (station.notificationArea())
            tray = std::make_unique<tov::TrayIcon>(station, mainWindow);
    });
    // Ends the event loop without asking the windows to close: the console answers a close
    // request with the exit question, which was just answered.
    QObject::connect(&station, &tov::Station::quitRequested, app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    // The station starts before the loop runs, so its first signals are handled once exec()
    // begins.
    station.start();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // The local zone is fixed before any application object or clock exists.
    const bool zonePinned = tov::platform::pinLocalZone();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // These checks look only for the exact bare words, before any parser exists, since the kind of
    // application object must be chosen first.
    const bool simulating = args.contains(QStringLiteral("--simulate"));
    // None of these needs a screen.
    const bool headless = simulating || args.contains(QStringLiteral("--password-digest"))
                          || args.contains(QStringLiteral("--report")) || args.contains(QStringLiteral("--plan"))
                          || answeredWithoutScreen(args);

    std::unique_ptr<QCoreApplication> app;
    if (headless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    // Numbers are read and written the same way under every locale.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("tovplayer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(tov::kVersionMajor)
                                                .arg(tov::kVersionMinor)
                                                .arg(tov::kVersionRevision));

    // The application's own argument list is parsed, after Qt has taken its options.
    const Arguments a = parseArguments(QCoreApplication::arguments());
    if (!a.error.isEmpty()) {
        std::fprintf(stderr, "tovplayer: %s\n", qPrintable(a.error));
        return 2;
    }
    if (a.passwordDigest)
        return printPasswordDigest();
    if (!a.report.isEmpty())
        return report(a, QCoreApplication::applicationDirPath());
    if (!a.plan.isEmpty())
        return plan(a, QCoreApplication::applicationDirPath());
    return simulating ? simulate(a, QCoreApplication::applicationDirPath()) : runStation(a, zonePinned);
}
