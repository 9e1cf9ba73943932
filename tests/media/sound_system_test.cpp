/*
 * Checks tov::hasSoundSystem against one machine per case, each built in its own temporary folder.
 * Each case creates its listed files, points SoundPlaces at the folder with an optional PulseAudio
 * server name, and compares the answer. The table expects a sound system from a PulseAudio or
 * PipeWire socket, a named server, or an ALSA playback node. It expects none from capture or
 * control nodes alone, or from a pulse folder without its socket.
 */
#include "media/sound_system.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using tov::SoundPlaces;

namespace {

// A machine is given by the files found in its runtime folder ("run/…") and ALSA device
// folder ("snd/…"); stand-ins are plain files, as only their names count.
TEST(SoundSystem, foundFromTheSessionsServersOrAnAlsaPlaybackDevice)
{
    // Each case gives the files to create relative to the machine root, the PulseAudio server name
    // (empty for none), and the expected answer.
    const struct {
        const char* name;
        QStringList files;
        QString pulseServer;
        bool expected;
    } cases[] = {
        {"nothing at all", {}, {}, false},
        {"a PulseAudio socket", {"run/pulse/native"}, {}, true},
        {"a PipeWire socket", {"run/pipewire-0"}, {}, true},
        {"a named PulseAudio server", {}, "tcp:10.0.0.2", true},
        {"an ALSA playback device", {"snd/controlC0", "snd/pcmC0D0p"}, {}, true},
        {"ALSA capture and control only", {"snd/controlC0", "snd/pcmC0D0c", "snd/timer"}, {}, false},
        {"an empty pulse folder", {"run/pulse/pid"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir machine;
        const QDir root(machine.path());
        ASSERT_TRUE(root.mkpath("run") && root.mkpath("snd"));
        for (const QString& file : c.files) {
            // Files such as "run/pulse/native" sit in subfolders, so the parent folder is made
            // first; opening for writing then creates an empty file.
            ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(file)).path()));
            QFile f(root.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Both folders exist in every case, even when empty, so a false answer comes from what is
        // in them and not from a missing folder.
        SoundPlaces places;
        places.runtimeDir = root.filePath("run");
        places.pulseServer = c.pulseServer;
        places.alsaDevices = root.filePath("snd");
        EXPECT_EQ(tov::hasSoundSystem(places), c.expected);
    }
}

} // namespace
