#include "speech/speech_parts.h"

#include "platform/media_player.h"
#include "platform/platform.h"
#include "store/data_folder.h"

namespace tov {

SpeechParts::SpeechParts(const Uses& u)
    : store(u.folder, u.log),
      mode(u.folder.file(DataFolder::kControl), u.platform.trace),
      fields(u.platform.speech),
      output({u.platform.clock, u.platform.trace, u.platform.dialogs, u.platform.speech, u.platform.players,
              u.mainVolume, u.status, fields, u.folder.file(DataFolder::kTone), &u.evening}),
      fileCommands({.dialogs = u.platform.dialogs, .engine = u.platform.speech, .fields = fields}),
      scheduler({u.platform.clock, u.platform.trace, store, mode, waitList, fields, output, u.options, u.queue, u.mainVolume,
                 u.mainPlayer, u.status, u.windows, u.log, u.schedule}),
      backgroundMusic(u.folder.file(BackgroundMusicList::kFileName)),
      taskRows({store, u.platform.dialogs}),
      taskEditor({store, u.folder, u.platform.clock, u.platform.dialogs, fields, output}),
      scripts(u.folder, u.log),
      scriptList({scripts, u.platform.dialogs}),
      options_(u.options)
{
}

void SpeechParts::windowLoaded()
{
    mode.restore(options_);
    scheduler.windowLoaded();
    scripts.load();
}

void SpeechParts::startSpeechTasks(bool firstCall) { scheduler.startSpeechTasks(firstCall); }

void SpeechParts::switchSpeechOff() { scheduler.switchSpeechOff(); }

bool SpeechParts::busy() const { return announcementInProgress(); }

bool SpeechParts::idleForChime() const { return !output.stopEnabled() && !output.endTimerRunning(); }

void SpeechParts::playChimeTone() { output.playTone(); }

void SpeechParts::speakChime(const QString& text)
{
    scheduler.resetTimerLoop();
    output.setRepeatCount(1);
    fields.setText(text);
    fields.setToneOn(false);
    fields.setBackgroundPath(QString());
    output.speak();
    fields.setToneOn(true);
}

bool SpeechParts::announcementInProgress() const
{
    return output.stopEnabled() || output.endTimerRunning()
           || output.backgroundPlayState() == platform::MediaPlayer::Playing;
}

} // namespace tov
