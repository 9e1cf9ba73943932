#pragma once

#include "speech/ui/background_music_window.h"
#include "speech/ui/speech_window.h"

namespace tov {

// The speech window TTSAppMain and the background music list it picks from.
class SpeechWindows {
public:
    struct Uses {
        SpeechParts& speech;
        StatusLine& status;
        WindowStates& windows;
        platform::Clock& clock;
        platform::Dialogs& dialogs;
    };

    explicit SpeechWindows(const Uses& uses);

    BackgroundMusicWindow backgroundMusic;
    SpeechWindow speech;
};

} // namespace tov
