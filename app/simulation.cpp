#include "app/simulation.h"

#include "app/station.h"
#include "history/day_plan.h"
#include "platform/recording_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/sim_speech_engine.h"
#include "store/memory_writes.h"

#include <QCoreApplication>
#include <QIODevice>

namespace tov {

namespace {

// Without TZ the C library looks at the time zone file again at every local time it works
// out, and a simulated year works out hundreds of millions: name the same zone once.
class TimeZoneNamed {
public:
    TimeZoneNamed() : unset_(!qEnvironmentVariableIsSet("TZ"))
    {
        if (unset_)
            qputenv("TZ", ":/etc/localtime");
    }
    ~TimeZoneNamed()
    {
        if (unset_)
            qunsetenv("TZ");
    }
    TimeZoneNamed(const TimeZoneNamed&) = delete;
    TimeZoneNamed& operator=(const TimeZoneNamed&) = delete;

private:
    bool unset_;
};

// Runs the station from request.from to request.until; built sees it before it starts, atEnd
// before it goes.
void runStation(const SimulationRequest& request, QIODevice* lines, const std::function<void(Station&)>& built,
                const std::function<void(Station&)>& atEnd)
{
    const TimeZoneNamed zone;
    platform::SimClock clock(request.from);
    platform::Trace trace(clock);
    trace.writeLinesTo(lines);
    platform::ScriptedDialogs dialogs(&trace);
    dialogs.setDefaultAnswer(request.answerYes);
    platform::RecordingSystemServices system;
    system.program = QCoreApplication::applicationFilePath();
    system.clock = &clock;
    platform::SimPlayerFactory players(clock, request.durationOf, SimulationRequest::kUnknownLengthSeconds);
    platform::SimSpeechEngine speech(clock);
    speech.setSpeechLevels(request.speechLevelOf);
    platform::Platform platform{clock, dialogs, system, trace, players, speech, nullptr, request.loudness};

    // Operators simulate the very folder the station runs on: it must come out untouched.
    const WritesInMemory keepFolderAsItWas;
    Station station(platform, DataFolder(request.dataDir), true);
    bool ended = false;
    QObject::connect(&station, &Station::quitRequested, &station, [&] { ended = true; });
    if (built)
        built(station);
    station.start();
    // Step second by second so that a station that ends stops the run where it ended.
    const qint64 untilMs = request.until.toMSecsSinceEpoch();
    while (!ended && clock.msecsSinceEpoch() < untilMs)
        clock.runUntilEpochMs(std::min(untilMs, clock.msecsSinceEpoch() + 1000));
    if (atEnd)
        atEnd(station);
}

// What the station's own rules make of the day it runs.
day_plan::DayCalendar dayCalendar(Station& station)
{
    day_plan::DayCalendar calendar;
    if (const auto stop = station.schedule().rules.todayStopReason()) {
        calendar.stopRule = stop->rule;
        calendar.stopMatched = stop->matched;
    }
    const MainOptions& options = station.options();
    calendar.workingHoursOn = options.workingHoursOn();
    calendar.workStart = options.workStart();
    calendar.workEnd = options.workEnd();
    return calendar;
}

} // namespace

int runSimulation(const SimulationRequest& request, QIODevice& out)
{
    runStation(request, &out, nullptr, nullptr);
    return 0;
}

int printDayPlan(const SimulationRequest& request, bool json, QIODevice& out)
{
    QList<PlayRecord> rows;
    const QDate day = request.from.date();
    // The rules are asked once the station has read them, at the start of the day.
    const auto askCalendar = [&rows, day](Station& station) {
        QObject::connect(&station, &Station::mainLoaded, &station,
                         [&rows, day, &station] { rows = day_plan::calendarRows(day, dayCalendar(station)); });
    };
    runStation(request, nullptr, askCalendar, [&rows](Station& station) {
        station.history().recorder.cutWhatRuns();
        rows += station.history().store.memoryRows();
    });
    day_plan::sortByStart(rows);
    for (const PlayRecord& row : rows)
        out.write(json ? day_plan::jsonLine(row) : day_plan::line(row));
    return 0;
}

} // namespace tov
