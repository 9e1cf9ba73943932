#pragma once

#include "media/espeak_worker.h"
#include "platform/loudness.h"

#include <QHash>

#include <atomic>
#include <optional>

namespace tov {

// The loudness of espeak-ng's speech in a voice at a speed, at full amplitude, measured on a
// sentence in the voice's language: synthesis keeps one level, so once per voice and speed is
// enough. Called on the worker's thread.
std::optional<platform::LoudnessLevel> measureSpeechLoudness(EspeakWorker& worker, const EspeakWorker::Voice& voice,
                                                             int wordsPerMinute);

// Speech levels where no engine speaks (a simulated run): a worker of its own on the calling
// thread, each voice and rate measured once. Only one worker may exist in a process.
class SpeechLevelsAtOnce {
public:
    // Nothing for a voice espeak-ng does not have, or when it cannot start.
    std::optional<platform::LoudnessLevel> levelOf(const QString& voiceDescription, int rate);

private:
    std::atomic<int> wanted_{EspeakWorker::kAlwaysWanted};
    EspeakWorker worker_{wanted_};
    std::optional<bool> ready_;
    QHash<QString, std::optional<platform::LoudnessLevel>> known_;
};

} // namespace tov
