/*
 * Builds the speech window with a music picker that hands each request to the background music
 * list.
 */
#include "speech/ui/speech_windows.h"

#include "speech/speech_parts.h"

namespace tov {

// backgroundMusic is declared before speech, so it is built first.
SpeechWindows::SpeechWindows(const Uses& u)
    : backgroundMusic(u.speech.backgroundMusic, u.dialogs),
      speech({.speech = u.speech,
              .status = u.status,
              .windows = u.windows,
              .clock = u.clock,
              .dialogs = u.dialogs,
              .pickMusic = [this](auto chosen) { backgroundMusic.pick(std::move(chosen)); }})
{
}

} // namespace tov
