/*
 * Decides whether this machine can play sound, from environment variables, session sockets and
 * ALSA device files, and turns the answer into the audio output for mpv.
 */
#include "media/sound_system.h"

#include <QDir>
#include <QFileInfo>

namespace tov {

SoundPlaces SoundPlaces::ofThisMachine()
{
    SoundPlaces places;
    places.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    places.pulseServer = qEnvironmentVariable("PULSE_SERVER");
    return places;
}

bool hasSoundSystem(const SoundPlaces& places)
{
    // A set PULSE_SERVER counts without any check that the server answers.
    if (!places.pulseServer.isEmpty())
        return true;
    if (!places.runtimeDir.isEmpty()) {
        const QDir runtime(places.runtimeDir);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (QFileInfo::exists(runtime.filePath(QString::fromLatin1(socket))))
                return true;
    }
    // ALSA names playback devices pcmC<card>D<device>p.
    return !QDir(places.alsaDevices).entryList({QStringLiteral("pcmC*p")}, QDir::System | QDir::Files).isEmpty();
}

QString stationAudioOutput()
{
    // A function-local static is initialised once, even when several threads call, so the probing
    // happens at the first call only.
    static const QString output = hasSoundSystem(SoundPlaces::ofThisMachine()) ? QString() : QStringLiteral("null");
    return output;
}

} // namespace tov
