#pragma once

#include "platform/loudness.h"

#include <QString>

#include <memory>
#include <optional>

namespace tov {

// Integrated loudness and true peak of sound fed to it block by block. Its memory does not
// grow with the length of the sound.
class LoudnessMeter {
public:
    LoudnessMeter(int channels, int sampleRate);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    bool isValid() const { return state_ != nullptr; }
    // Interleaved frames.
    void add(const float* samples, std::size_t frames);
    void add(const qint16* samples, std::size_t frames);
    // Nothing for silence, or sound too short to be measured.
    std::optional<platform::LoudnessLevel> level() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    int channels_;
};

// Decodes the sound of the media file at path from start to end and measures it; nothing when
// it has no sound that can be decoded, is a stream, or is silent.
std::optional<platform::LoudnessLevel> measureFileLoudness(const QString& path);

} // namespace tov
