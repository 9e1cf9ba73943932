/*
 * Stands in for the display, advertising, speech, volume and shutdown parts behind the station's
 * seams. A command is recorded through the record overloads, which put its argument in place of
 * %1, so a test compares the list of calls in order. Queries return fixed values, with mayPlayNow
 * the one read from a field, and the insertion fields follow setInsertion and clearInsertion so a
 * test can read what the display would hold.
 */
#pragma once

#include "station/seams.h"

#include <QStringList>

namespace tov::testing {

// The parts behind the seams, reduced to a record of what they were told. Every call that
// changes something is kept as "name(arguments)". Questions get the answers of a station
// without those parts, except whether advertising may play, which the test sets.
class RecordingSeams final : public DisplaySeam,
                             public AdvertisingSeam,
                             public SpeechSeam,
                             public VolumeSeam,
                             public ShutdownSeam {
public:
    // One entry per command in call order, such as "clearInsertion(false)" or
    // "setUpMoveText(a.ini)".
    QStringList calls;

    // Read by mayPlayNow; false until a test sets it.
    bool advertisingMayPlay = false;

    // The inserted video as the display keeps it. Any clear ends an insertion under way.
    int insertionMinutes = 0;
    QString insertionPath;
    bool insertionUnderway = false;

    void showPlaybackWindow() override { record("showPlaybackWindow()"); }
    void hidePlaybackWindows() override { record("hidePlaybackWindows()"); }
    bool playbackWindowVisible() const override { return false; }
    // A clear always ends the insertion under way; only clearInsertion(false) also forgets the
    // interval and the path, so a later restart cannot reuse them.
    void clearInsertion(bool keepSettings) override
    {
        record("clearInsertion(%1)", keepSettings);
        insertionUnderway = false;
        if (!keepSettings) {
            insertionMinutes = 0;
            insertionPath.clear();
        }
    }
    void setInsertion(int intervalMinutes, const QString& videoPath) override
    {
        // Two arguments, so the entry is formatted here rather than by a one-value record
        // overload.
        calls << QStringLiteral("setInsertion(%1, %2)").arg(intervalMinutes).arg(videoPath);
        insertionMinutes = intervalMinutes;
        insertionPath = videoPath;
    }
    void restoreDefaultView() override { record("restoreDefaultView()"); }
    void lockView() override { record("lockView()"); }
    void setUpMoveText(const QString& taskFile) override { record("setUpMoveText(%1)", taskFile); }
    void autoHideForNonVisual() override { record("autoHideForNonVisual()"); }
    void setPlayerAreaVisible(bool visible) override { record("setPlayerAreaVisible(%1)", visible); }

    void start() override { record("start()"); }
    void startAfterDelay() override { record("startAfterDelay()"); }
    bool mayPlayNow() const override { return advertisingMayPlay; }
    void stopAndPause() override { record("stopAndPause()"); }
    void stopSlideshowTimer() override { record("stopSlideshowTimer()"); }
    void showTaskPictures(const QString& taskFile) override { record("showTaskPictures(%1)", taskFile); }
    void clearTaskPictures() override { record("clearTaskPictures()"); }
    bool hasPictures() const override { return false; }
    void resumeSlideshow() override { record("resumeSlideshow()"); }
    void stopSlideshow() override { record("stopSlideshow()"); }

    void startSpeechTasks(bool firstCall) override { record("startSpeechTasks(%1)", firstCall); }
    void switchSpeechOff() override { record("switchSpeechOff()"); }
    bool busy() const override { return false; }
    bool idleForChime() const override { return true; }
    void playChimeTone() override { record("playChimeTone()"); }
    void speakChime(const QString& text) override { record("speakChime(%1)", text); }
    bool announcementInProgress() const override { return false; }

    bool overridesVolume() const override { return false; }
    int volumeNow() const override { return 0; }

    void runShutdownSequence() override { record("runShutdownSequence()"); }

private:
    void record(const char* call) { calls << QString::fromLatin1(call); }
    // Writes booleans as "true" or "false", so a call reads "setPlayerAreaVisible(true)".
    void record(const char* call, bool value)
    {
        calls << QString::fromLatin1(call).arg(value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void record(const char* call, const QString& value) { calls << QString::fromLatin1(call).arg(value); }
};

} // namespace tov::testing
