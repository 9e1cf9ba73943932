/*
 * Builds a complete Station on simulated time inside a fresh temporary data folder, recording
 * every traced event so tests can check what happened and when. The members are built in the order
 * they are declared. The clock comes first, then the trace on it, the dialogs on the trace, the
 * players and speech engine on the clock, and finally the Platform bundle that refers to all of
 * them. A test writes files into the folder first, then calls start(), then inspects events or the
 * folder.
 */
#pragma once

#include "app/station.h"
#include "platform/recording_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/sim_speech_engine.h"
#include "store/ini_file.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace tov::testing {

// A station on simulated time over a fresh data folder, with every traced event kept.
struct SimStation {
    // One traced event: its simulated time, its kind, and its fields, in the order it was
    // recorded.
    struct Event {
        QDateTime t;
        QString kind;
        QJsonObject fields;
    };

    // Defaults to 08:00 on Monday 14 December 2026. The players lambda reports 0 seconds for any
    // path not listed in durations.
    explicit SimStation(const QDateTime& start = QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0)), bool tray = true)
        : clock(start), trace(clock), dialogs(&trace),
          players(clock, [this](const QString& path) { return durations.value(path, 0); }),
          speech(clock), platform{clock, dialogs, system, trace, players, speech}, tray_(tray)
    {
        // The system services get the clock by pointer after construction, because they take
        // nothing in the initializer list.
        system.clock = &clock;
        // Appends every event the trace records, so events holds the whole run in order.
        QObject::connect(&trace, &platform::Trace::recorded,
                         [this](const QDateTime& t, const QString& kind, const QJsonObject& fields) {
                             events.append({t, kind, fields});
                         });
    }

    // A path inside the temporary data folder, whether or not the file exists yet.
    QString file(const QString& name) const { return dir.filePath(name); }

    // Writes a single key into an ini file in the data folder, for preparing settings before
    // start().
    void writeIni(const QString& name, const QString& section, const QString& key, const QString& value) const
    {
        IniFile ini;
        ini.setPath(file(name));
        ini.writeString(section, key, value);
    }

    // Builds the station (after the test has prepared the data folder) and runs its start-up.
    Station& start()
    {
        // The Station is built only here, so anything the test wrote into the folder beforehand is
        // what it finds at start-up.
        station = std::make_unique<Station>(platform, DataFolder(dir.path()), tray_);
        station->start();
        // Moves simulated time five seconds on, so whatever start-up schedules within that span
        // has run before the test looks.
        clock.advanceBy(5000);
        return *station;
    }

    // Keeps the recorded order and returns an empty list when no event has that kind.
    QList<Event> eventsOf(const QString& kind) const
    {
        QList<Event> found;
        for (const Event& e : events)
            if (e.kind == kind)
                found.append(e);
        return found;
    }

    // Declared first, so it is destroyed last, after everything that may still touch its files.
    QTemporaryDir dir;
    platform::SimClock clock;
    platform::Trace trace;
    platform::ScriptedDialogs dialogs;
    platform::RecordingSystemServices system;
    // Seconds each media file plays; an existing file missing here is broken.
    QMap<QString, double> durations;
    platform::SimPlayerFactory players;
    platform::SimSpeechEngine speech;
    // Holds references to the members above it, which are already constructed because they are
    // declared earlier.
    platform::Platform platform;
    QList<Event> events;
    // Declared last, so the Station is destroyed before the platform parts it was built on.
    std::unique_ptr<Station> station;

private:
    bool tray_;
};

} // namespace tov::testing
