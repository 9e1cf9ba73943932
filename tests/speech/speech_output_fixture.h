/*
 * Builds a SpeechOutput and its collaborators on one simulated clock and one trace, so tests can
 * drive announcements and then read back what was traced. The constructor connects the trace to
 * the events list and creates the main player and its volume. It then creates the fields, and the
 * output and file commands that share the engine and dialogs with them. Last, it points the main
 * player at an hour-long music file, sets the slider to 50 and clears the setup's events. Media
 * files live in a temporary folder, and the player factory reads their play lengths from the
 * lengths table.
 */
#pragma once

#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/sim_speech_engine.h"
#include "platform/trace.h"
#include "speech/speech_fields.h"
#include "speech/speech_file_commands.h"
#include "speech/speech_output.h"
#include "station/main_volume.h"
#include "station/seams.h"
#include "station/status_line.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tov::testing {

// A speech output with its players and engine on simulated time, from Tuesday 19:03 on,
// with the main music playing at volume 50 and the traced events kept with their times.
class SpeechOutputTest : public ::testing::Test {
public:
    struct Event {
        qint64 atMs; // since the start of the test
        QString kind;
        QJsonObject fields;
    };

protected:

    // Zero point of Event::atMs and nowMs; the simulated clock also starts here.
    static inline const QDateTime kStart{QDate(2026, 12, 15), QTime(19, 3, 0)};

    explicit SpeechOutputTest(QStringList voices = platform::SimSpeechEngine::defaultVoices())
        : engine(clock, std::move(voices))
    {
        // Every traced event is kept with its time in milliseconds after kStart, so tests compare
        // times as plain numbers.
        QObject::connect(&trace, &platform::Trace::recorded,
                         [this](const QDateTime& t, const QString& kind, const QJsonObject& fields) {
                             events.append({kStart.msecsTo(t), kind, fields});
                         });
        mainPlayer = players.createPlayer(QStringLiteral("wmpPlay"), nullptr);
        // NoTimeOfDay never overrides the volume, so only the slider and the speech output set the
        // main volume.
        mainVolume = std::make_unique<MainVolume>(
            MainVolume::Uses{*mainPlayer, QStringLiteral("wmpPlay"), clock, trace, noTimeOfDay});
        fields = std::make_unique<SpeechFields>(engine);
        output = std::make_unique<SpeechOutput>(SpeechOutput::Uses{clock, trace, dialogs, engine, players, *mainVolume,
                                                                   status, *fields,
                                                                   dir.filePath(QStringLiteral("TONE.wav"))});
        fileCommands = std::make_unique<SpeechFileCommands>(
            SpeechFileCommands::Uses{.dialogs = dialogs, .engine = engine, .fields = *fields});
        mainPlayer->setURL(media(QStringLiteral("music.mp3"), 3600));
        mainVolume->moveSlider(50);
        // Advancing by zero runs what is already due, so the setup's own traces arrive before
        // events is cleared and each test sees only its own.
        clock.advanceBy(0);
        events.clear();
    }
    ~SpeechOutputTest() override
    {
        // Teardown runs in reverse order of creation, so the main player is deleted only after the
        // objects that refer to it are gone.
        fileCommands.reset();
        output.reset();
        fields.reset();
        mainVolume.reset();
        delete mainPlayer;
    }

    // A file of the data folder that plays for seconds (0: cannot be played).
    QString media(const QString& name, double seconds)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // The file holds one byte; only its entry in lengths decides whether it plays and for how
        // long.
        f.open(QIODevice::WriteOnly);
        f.write("x");
        // No entry is made for zero or less, and the player factory's lookup then yields 0.
        if (seconds > 0)
            lengths[path] = seconds;
        return path;
    }

    // Speaks text with no tone and no background music unless the test set them.
    void speak(const QString& text, int repeatCount = 1)
    {
        fields->setText(text);
        output->setRepeatCount(repeatCount);
        output->speak();
    }

    // An empty player matches every event of the kind; otherwise the event's "player" field must
    // equal it.
    QList<Event> eventsOf(const QString& kind, const QString& player = QString()) const
    {
        QList<Event> found;
        for (const Event& e : events)
            if (e.kind == kind && (player.isEmpty() || e.fields.value("player").toString() == player))
                found.append(e);
        return found;
    }
    // Volumes set on the main player, in the order they were traced.
    QList<int> mainVolumes() const
    {
        QList<int> values;
        for (const Event& e : eventsOf(QStringLiteral("volume"), QStringLiteral("wmpPlay")))
            values.append(e.fields.value("value").toInt());
        return values;
    }
    qint64 nowMs() const { return kStart.msecsTo(clock.now()); }

    // Volume seam that never takes over the main volume.
    class NoTimeOfDay final : public VolumeSeam {
    public:
        bool overridesVolume() const override { return false; }
        int volumeNow() const override { return 0; }
    };

    QTemporaryDir dir;
    // Play length in seconds by file path. The player factory below reads it, so it must be
    // declared before the factory.
    QHash<QString, double> lengths;
    platform::SimClock clock{kStart};
    platform::Trace trace{clock};
    platform::ScriptedDialogs dialogs;
    // A path with no entry in lengths gets length 0.
    platform::SimPlayerFactory players{clock, [this](const QString& path) { return lengths.value(path, 0); }};
    platform::SimSpeechEngine engine;
    NoTimeOfDay noTimeOfDay;
    StatusLine status{trace};
    platform::MediaPlayer* mainPlayer = nullptr;
    std::unique_ptr<MainVolume> mainVolume;
    std::unique_ptr<SpeechFields> fields;
    std::unique_ptr<SpeechOutput> output;
    std::unique_ptr<SpeechFileCommands> fileCommands;
    QList<Event> events;
};

} // namespace tov::testing
