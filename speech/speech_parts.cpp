/*
 * Builds the station's speech parts and forwards the station's calls into the scheduler and the
 * speech output. Each part gets references to the platform services and to members built before
 * it: store, mode, waitList, fields and output are declared ahead of the scheduler, file commands
 * and task editor that take them. The declaration order in the class is therefore what makes these
 * references valid. The chime calls speak through the same output and fields that scheduled tasks
 * use.
 */
#include "speech/speech_parts.h"

#include "platform/media_player.h"
#include "platform/platform.h"
#include "store/data_folder.h"

namespace tov {

// Members are initialised in declaration order, not in the order written here, so `fields` and
// `output` exist before `scheduler` and `taskEditor` bind to them.
SpeechParts::SpeechParts(const Uses& u)
    : store(u.folder, u.log), mode(u.folder.file(DataFolder::kControl), u.platform.trace), fields(u.platform.speech),
      output({.clock = u.platform.clock,
              .trace = u.platform.trace,
              .dialogs = u.platform.dialogs,
              .engine = u.platform.speech,
              .players = u.platform.players,
              .mainVolume = u.mainVolume,
              .status = u.status,
              .fields = fields,
              .toneFile = u.folder.file(DataFolder::kTone),
              .evening = &u.evening}),
      fileCommands({.dialogs = u.platform.dialogs, .engine = u.platform.speech, .fields = fields}),
      scheduler({.clock = u.platform.clock,
                 .trace = u.platform.trace,
                 .store = store,
                 .mode = mode,
                 .waitList = waitList,
                 .fields = fields,
                 .output = output,
                 .options = u.options,
                 .queue = u.queue,
                 .mainVolume = u.mainVolume,
                 .mainPlayer = u.mainPlayer,
                 .status = u.status,
                 .windows = u.windows,
                 .log = u.log,
                 .schedule = u.schedule}),
      backgroundMusic(u.folder.file(BackgroundMusicList::kFileName)),
      taskRows({.store = store, .dialogs = u.platform.dialogs}), taskEditor({.store = store,
                                                                             .folder = u.folder,
                                                                             .clock = u.platform.clock,
                                                                             .dialogs = u.platform.dialogs,
                                                                             .fields = fields,
                                                                             .output = output}),
      scripts(u.folder, u.log), scriptList({.library = scripts, .dialogs = u.platform.dialogs}), options_(u.options)
{
}

void SpeechParts::load()
{
    // The play modes are restored before the scheduler's timers start, because those timers read
    // the mode on their first ticks.
    mode.restore(options_);
    scheduler.windowLoaded();
    scripts.load();
    backgroundMusic.load();
}

void SpeechParts::startSpeechTasks(bool firstCall) { scheduler.startSpeechTasks(firstCall); }

void SpeechParts::switchSpeechOff() { scheduler.switchSpeechOff(); }

bool SpeechParts::busy() const { return announcementInProgress(); }

// Unlike `announcementInProgress`, this ignores the background player, so a chime may start while
// background music is still playing.
bool SpeechParts::idleForChime() const { return !output.stopEnabled() && !output.endTimerRunning(); }

void SpeechParts::playChimeTone() { output.playTone(); }

void SpeechParts::speakChime(const QString& text)
{
    // The chime overwrites the shared fields: one repeat, its own text, no tone and no background
    // music.
    scheduler.resetTimerLoop();
    output.setRepeatCount(1);
    fields.setText(text);
    fields.setToneOn(false);
    fields.setBackgroundPath(QString());
    output.speak();
    // The tone field is switched back on once `speak` has returned.
    fields.setToneOn(true);
}

bool SpeechParts::announcementInProgress() const
{
    // An announcement counts as running while speech is active, while the end timer runs
    // (including the volume rise), or while background music still plays.
    return output.stopEnabled() || output.endTimerRunning()
           || output.backgroundPlayState() == platform::MediaPlayer::Playing;
}

} // namespace tov
