#pragma once

#include "speech/background_music_list.h"
#include "speech/script_library.h"
#include "speech/script_list.h"
#include "speech/speech_fields.h"
#include "speech/speech_file_commands.h"
#include "speech/speech_output.h"
#include "speech/speech_play_mode.h"
#include "speech/speech_scheduler.h"
#include "speech/speech_task_editor.h"
#include "speech/speech_task_rows.h"
#include "speech/speech_task_store.h"
#include "speech/wait_list.h"
#include "station/seams.h"

namespace tov {

class LoudnessEvening;
class MainOptions;
class MessageLog;
class PlayQueue;
class WindowStates;
namespace platform {
struct Platform;
}

// Broadcast speech as the station sees it: the task store, the play modes, the waiting list,
// the speech output and its scheduler, the task table and editor, the scripts library, and
// the calls the rest of the station makes into them.
class SpeechParts final : public SpeechSeam {
public:
    // What the speech parts work with; all outlive them.
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MessageLog& log;
        MainOptions& options;
        MainVolume& mainVolume;
        platform::MediaPlayer& mainPlayer;
        StatusLine& status;
        WindowStates& windows;
        PlayQueue& queue;
        const ScheduleSeam& schedule;
        const LoudnessEvening& evening;
    };

    explicit SpeechParts(const Uses& uses);

    // After the main options: the play modes follow them, the scheduler's timers start, and
    // the scripts and background music lists are read.
    void load();

    SpeechTaskStore store;
    SpeechPlayMode mode;
    WaitList waitList;
    SpeechFields fields;
    SpeechOutput output;
    SpeechFileCommands fileCommands;
    SpeechScheduler scheduler;
    BackgroundMusicList backgroundMusic; // the speech windows pick their music from it
    SpeechTaskRows taskRows;
    SpeechTaskEditor taskEditor;
    ScriptLibrary scripts;
    ScriptList scriptList;

    void startSpeechTasks(bool firstCall) override;
    void switchSpeechOff() override;
    bool busy() const override;
    bool idleForChime() const override;
    void playChimeTone() override;
    void speakChime(const QString& text) override;
    bool announcementInProgress() const override;

    // The main options, for the speech window's list colours.
    MainOptions& options() const { return options_; }

private:
    MainOptions& options_;
};

} // namespace tov
