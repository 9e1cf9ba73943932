#pragma once

#include "platform/clock.h"
#include "platform/daytime_client.h"
#include "platform/dialogs.h"
#include "platform/loudness.h"
#include "platform/media_player.h"
#include "platform/speech_engine.h"
#include "platform/system_services.h"
#include "platform/trace.h"

namespace tov::platform {

// Everything the logic needs from the world outside, real or simulated.
struct Platform {
    Clock& clock;
    Dialogs& dialogs;
    SystemServices& system;
    Trace& trace;
    PlayerFactory& players;
    SpeechEngine& speech;
    // The time servers' network; none in a simulated run, which reaches no server.
    DaytimeClient* daytime = nullptr;
    // The media files' loudness; none where nothing is measured.
    LoudnessLevels* loudness = nullptr;
};

} // namespace tov::platform
