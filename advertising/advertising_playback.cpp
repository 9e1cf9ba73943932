/*
 * Drives advertising over the store, the slideshow, the main play queue, the volume and the
 * display. startAdvertising is the common path: it marks the store as playing, shows or hides the
 * picture area, filters the listed paths, queues the music and starts the slideshow.
 * reloadAndStart, playButton, showTaskPictures and startAfterDelay all lead into it. musicInQueue_
 * remembers the music this class queued, and ownsPlayQueue compares it with the queue to tell
 * advertising music from a task's list.
 */
#include "advertising/advertising_playback.h"

#include "advertising/advertising_store.h"
#include "advertising/slideshow.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/media_player.h"
#include "platform/trace.h"
#include "station/main_options.h"
#include "station/main_volume.h"
#include "station/play_queue.h"
#include "station/program_info.h"
#include "station/running_task.h"
#include "station/seams.h"
#include "station/status_line.h"
#include "station/window_states.h"
#include "store/ini_file.h"

#include <algorithm>

namespace tov {

AdvertisingPlayback::AdvertisingPlayback(Uses uses, QObject* parent) : QObject(parent), p_(std::move(uses))
{
    // onFlagStored acts only when a flag is turned on.
    connect(&p_.options, &MainOptions::flagStored, this, &AdvertisingPlayback::onFlagStored);
}

void AdvertisingPlayback::startAdvertising()
{
    AdvertisingStore& store = p_.store;
    store.enterPlayingState();
    record("start");
    // With no pictures, the slideshow stops and the picture area hides, but any listed music is
    // still checked and queued.
    if (store.settings().pictures.isEmpty()) {
        p_.slideshow.stop();
        emit pictureAreaWanted(false);
        if (!store.settings().music.isEmpty()) {
            store.checkMusicPaths();
            musicToPlayQueue();
        }
        return;
    }
    emit pictureAreaWanted(true);
    // The player area hides only when advertising is on, the music is not to play and the queue
    // has no current item.
    if (p_.options.isOn(kAdvertising) && !store.settings().playMusic && p_.queue.currentItem().isEmpty())
        p_.display.setPlayerAreaVisible(false);
    store.checkMusicPaths();
    musicToPlayQueue();
    store.checkPicturePaths();
    // Example: a switch time of "10" gives a 10000 ms interval.
    p_.slideshow.start(leadingNumber(store.settings().switchSeconds) * 1000);
}

void AdvertisingPlayback::reloadAndStart()
{
    p_.display.showPlaybackWindow();
    // The extras are armed from the file on disk, and load then reads that file again into the
    // store, overwriting the window's values for every key present.
    armExtras(p_.store.file());
    p_.store.load();
    p_.slideshow.forgetSelection();
    startAdvertising();
}

void AdvertisingPlayback::playButton()
{
    armExtras(p_.store.file());
    startAdvertising();
}

void AdvertisingPlayback::musicToPlayQueue()
{
    AdvertisingStore& store = p_.store;
    QStringList music;
    for (const QString& entry : store.settings().music)
        music << store.fileToOpen(entry);
    // musicAllowed_ is false only while showTaskPictures runs startAdvertising.
    if (!musicAllowed_ || !store.settings().playMusic || music.isEmpty())
        return;
    p_.status.set(StatusLine::kCaption, kPlayingCaption);
    p_.mainVolume.setRampTarget(leadingNumber(store.settings().volume));
    p_.mainVolume.stopFadeOut();
    p_.mainVolume.startFadeIn();
    p_.queue.clear();
    p_.queue.addItems(music);
    musicInQueue_ = music;
    p_.queue.setModeByName(PlayQueue::modeNames().value(store.settings().musicMode));
    const QString volumeText = store.settings().volume;
    const int volume = leadingNumber(volumeText);
    // A volume box that is blank or outside 1 to 100 becomes "50" and is read again, so boxVolume
    // is 50 in that case. For example, "0" turns into 50 here.
    if (volumeText.trimmed().isEmpty() || volume < 1 || volume > 100)
        store.setVolumeBox(QStringLiteral("50"));
    const int boxVolume = leadingNumber(store.settings().volume);
    // While speech is busy, the volume is only stored as the one to restore, and the current level
    // is left alone.
    if (p_.speech.busy())
        p_.mainVolume.setRestoreVolume(boxVolume);
    else
        p_.mainVolume.setVolume(boxVolume);
    // Example: random 0.99 with 4 entries gives int(3.96) = 3. The clamp keeps a value of exactly
    // 1.0 from giving index 4.
    const int first = p_.queue.mode() == PlayQueue::Random
                          ? std::clamp(int(p_.random() * music.size()), 0, int(music.size()) - 1)
                          : 0;
    p_.queue.select(first);
    p_.queue.playSelected();
}

void AdvertisingPlayback::showTaskPictures(const QString& taskFile)
{
    AdvertisingStore& store = p_.store;
    store.replacePictures({});
    p_.slideshow.forgetSelection();
    IniFile ini;
    ini.setPath(taskFile);
    // The task file's count is capped at 10000 and used as given, unlike the advertising file's
    // count, which readList only compares.
    const int count = std::min(ini.readInt(QStringLiteral("多媒体文件数量"), QStringLiteral("图片总数量")), 10000);
    if (count <= 0)
        return;
    QStringList pictures;
    for (int i = 0; i < count; ++i)
        pictures.append(ini.readWhole(QStringLiteral("图片"), QString::number(i) + QStringLiteral("图片路径")));
    store.replacePictures(pictures);
    store.checkPicturePaths();
    // The pictures are filtered like the advertising file's, and lockExtras turns saving off while
    // the task's pictures are shown.
    store.lockExtras();
    p_.slideshow.show(0);
    bool ok = false;
    const int mode = ini.readString(QStringLiteral("图片播放模式"), QStringLiteral("模式")).trimmed().toInt(&ok);
    // Only modes 0 and 1 are applied; any other value keeps the current playing mode.
    if (ok && (mode == 0 || mode == 1))
        store.setPlayingPictureMode(mode);
    const QString seconds = ini.readString(QStringLiteral("时间"), QStringLiteral("图片切换时间"));
    if (!seconds.isEmpty())
        store.setPlayingSwitchSeconds(seconds);
    // The task's own play list stays in the queue.
    musicAllowed_ = false;
    startAdvertising();
    // Set back at once, so later starts queue the advertising music again.
    musicAllowed_ = true;
}

void AdvertisingPlayback::clearTaskPictures()
{
    // Saving comes back on, undoing the lock set by showTaskPictures.
    p_.store.setSaveEnabled(true);
    p_.slideshow.clearPicture();
    p_.store.replacePictures({});
    p_.slideshow.forgetSelection();
    stopSlideshowTimer();
}

void AdvertisingPlayback::reEdit()
{
    // A no leaves everything playing as it was.
    if (!p_.ask(kReEditTitle, kReEditQuestion))
        return;
    p_.queue.stop();
    p_.slideshow.stopPaused();
    record("stop");
    p_.store.replacePictures({});
    p_.slideshow.forgetSelection();
    // The queue and slideshow are stopped before the pictures are cleared and the file is read
    // again. enterEditingState then clears modified, re-enables saving and unlocks the extras.
    p_.store.load();
    p_.store.enterEditingState();
}

void AdvertisingPlayback::startAfterDelay()
{
    const MainOptions& o = p_.options;
    const QTime now = p_.clock.now().time();
    // These comparisons are strict, unlike the inclusive ones in mayPlayNow: at exactly the
    // working start or end time this starts nothing, while mayPlayNow answers yes.
    const bool insideHours = !o.workingHoursOn() || (now > o.workStart() && now < o.workEnd());
    if (!o.isOn(kAdvertising) || !insideHours || p_.running.taskPlays(p_.queue.items()))
        return;
    // The delay exists so the full-screen picture comes late at boot; without advertising the
    // window stays as it is.
    p_.display.restoreDefaultView();
    reloadAndStart();
}

bool AdvertisingPlayback::mayPlayNow() const
{
    const MainOptions& o = p_.options;
    const QTime now = p_.clock.now().time();
    return o.isOn(kAdvertising) && (!o.workingHoursOn() || (now >= o.workStart() && now <= o.workEnd()));
}

void AdvertisingPlayback::stopAndPause()
{
    // Read before stopPaused, so that a stop is recorded only when the slideshow was switching or
    // the advertising music owned the queue.
    const bool wasRunning = p_.slideshow.switching();
    p_.slideshow.stopPaused();
    if (ownsPlayQueue())
        p_.player.pause();
    if (wasRunning || ownsPlayQueue())
        record("stop");
}

void AdvertisingPlayback::stopSlideshowTimer()
{
    if (!p_.slideshow.switching())
        return;
    p_.slideshow.stop();
    record("stop");
}

void AdvertisingPlayback::returnFromScreenSaver()
{
    if (p_.display.playbackWindowVisible() || !p_.options.isOn(kScreenSaver))
        return;
    p_.display.showPlaybackWindow();
    if (p_.player.playState() == platform::MediaPlayer::Paused)
        p_.player.play();
}

bool AdvertisingPlayback::ownsPlayQueue() const
{
    // An empty musicInQueue_ never matches, and any change to the queue's items, such as a task's
    // list replacing them, ends ownership.
    return !musicInQueue_.isEmpty() && p_.queue.items() == musicInQueue_;
}

// The up-moving text and the inserted video of a file with the sections UpMoveSet and
// InsertVideo.
void AdvertisingPlayback::armExtras(const QString& iniFile)
{
    p_.display.setUpMoveText(iniFile);
    p_.display.clearInsertion(false);
    IniFile ini;
    ini.setPath(iniFile);
    const int minutes = ini.readInt(QStringLiteral("InsertVideo"), QStringLiteral("PlayInterval"));
    const QString video = ini.readWhole(QStringLiteral("InsertVideo"), QStringLiteral("InsertVideoPath"));
    // A zero interval or a video path shorter than two characters leaves the insertion as the
    // clearInsertion call above left it.
    if (video.size() >= 2 && minutes != 0)
        p_.display.setInsertion(minutes, video);
}

void AdvertisingPlayback::onFlagStored(const QString& key, bool on)
{
    if (!on)
        return;
    if (key == kScreenSaver) {
        showWindow();
        p_.dialogs.message(kMessageTitle, kScreenSaverNote);
        // Turning the screen-saver mode on also turns advertising on.
        p_.options.setOn(kAdvertising, true);
    } else if (key == kAdvertising) {
        showWindow();
        // As the start delay would, unless the station is stopped, the delay still runs or the
        // advertising plays already.
        const bool running = ownsPlayQueue() || p_.slideshow.switching();
        // Starts advertising only while the schedule ticks, after its start delay, and when
        // neither the music nor the slideshow is already running.
        if (p_.schedule.ticking() && !p_.schedule.startDelayRunning() && !running)
            startAfterDelay();
    }
}

void AdvertisingPlayback::showWindow() { p_.windows.setVisible(AdvertisingStore::kWindow, true); }

void AdvertisingPlayback::record(const char* action)
{
    // Each stop and start is traced under "advert" with the action as its only field.
    p_.trace.record(QStringLiteral("advert"), {{"action", QString::fromLatin1(action)}});
}

} // namespace tov
