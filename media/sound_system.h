#pragma once

#include <QString>

namespace tov {

// Where a machine's sound systems show themselves: the session's runtime folder (PulseAudio
// and PipeWire sockets), the PULSE_SERVER variable and the ALSA device folder.
struct SoundPlaces {
    QString runtimeDir;
    QString pulseServer;
    QString alsaDevices = QStringLiteral("/dev/snd");

    static SoundPlaces ofThisMachine();
};

// Whether anything can play sound here: a sound server of the session or an ALSA playback device.
bool hasSoundSystem(const SoundPlaces& places);

// The audio output for every mpv instance of the station: "" lets mpv choose, "null" where
// nothing can play sound, so that no instance probes each sound library in turn (they
// complain on stderr at every item). Decided once per process.
QString stationAudioOutput();

} // namespace tov
