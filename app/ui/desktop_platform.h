/*
 * Builds the desktop's real services and bundles them into the platform::Platform handed out by
 * platform(). Members are constructed in declaration order, so clock_ exists before trace_ and
 * speech_ take it, and platform_, declared last, is built from all the others.
 */
#pragma once

#include "app/station.h"
#include "media/background_loudness.h"
#include "media/espeak_engine.h"
#include "media/loudness_meter.h"
#include "media/mpv_player.h"
#include "media/sound_system.h"
#include "platform/linux_system_services.h"
#include "platform/platform.h"
#include "platform/qt_dialogs.h"
#include "platform/real_clock.h"
#include "platform/socket_daytime_client.h"

namespace tov {

// The real world: wall clock, Qt dialogs, the Linux desktop.
class DesktopPlatform {
public:
    // players_ and speech_ each get their own MpvOptions from soundOptions(); daytime_ and
    // loudness_ go into the platform by address, the rest by reference.
    DesktopPlatform() : trace_(clock_), players_(soundOptions()), speech_(clock_, soundOptions()),
          loudness_(measureFileLoudness),
          platform_{clock_, dialogs_, system_, trace_, players_, speech_, &daytime_, &loudness_} {}

    platform::Platform& platform() { return platform_; }

private:
    static MpvOptions soundOptions()
    {
        MpvOptions options;
        options.ao = stationAudioOutput();
        // An unset variable gives an empty capture folder.
        options.captureFolder = qEnvironmentVariable("TOVPLAYER_TEST_SOUND_CAPTURE");
        return options;
    }

    platform::RealClock clock_;
    platform::QtDialogs dialogs_;
    platform::LinuxSystemServices system_;
    platform::Trace trace_;
    MpvPlayerFactory players_;
    EspeakEngine speech_;
    platform::SocketDaytimeClient daytime_;
    LoudnessMeasuredInBackground loudness_;
    platform::Platform platform_;
};

} // namespace tov
