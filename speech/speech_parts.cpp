#include "speech/speech_parts.h"

#include "platform/media_player.h"
#include "platform/platform.h"
#include "store/data_folder.h"

namespace tov {

SpeechParts::SpeechParts(const Uses& u)
    : store(u.folder, u.log),
      mode(u.folder.file(DataFolder::kControl), u.platform.trace),
      output({u.platform.clock, u.platform.trace, u.platform.dialogs, u.platform.speech, u.platform.players,
              u.mainVolume, u.status, u.folder.file(DataFolder::kTone)}),
      scheduler({u.platform.clock, u.platform.trace, store, mode, waitList, output, u.options, u.queue, u.mainVolume,
                 u.mainPlayer, u.status, u.windows, u.log, u.schedule}),
      backgroundMusic(u.folder.file(BackgroundMusicList::kFileName)),
      taskRows({store, u.platform.dialogs}),
      taskEditor({store, u.folder, u.platform.clock, u.platform.dialogs, output}),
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
    output.setText(text);
    output.setToneOn(false);
    output.setBackgroundPath(QString());
    output.speak();
    output.setToneOn(true);
}

bool SpeechParts::announcementInProgress() const
{
    return output.stopEnabled() || output.endTimerRunning()
           || output.backgroundPlayState() == platform::MediaPlayer::Playing;
}

} // namespace tov
