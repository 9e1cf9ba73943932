#pragma once

#include "media/wave_file.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace tov {

// One word of a synthesis: where it starts in the sound and in the synthesised text, and
// how loud it is as a mouth shape 1 … 21 for the level bar.
struct WordMark {
    qint64 atMs;
    int position; // in UTF-16 characters of the text
    int length;
    int level = 1;
};

// Where a synthesis goes as it is made, on the worker's thread: each block of sound (false
// stops the synthesis) and each word once its sound is complete.
struct SynthesisSink {
    std::function<bool(const qint16* samples, int count)> sound;
    std::function<void(const WordMark& word)> word;
};

struct Synthesis {
    Pcm pcm;
    std::vector<WordMark> words;
    bool complete = false; // false when cancelled or failed
};

struct SynthesisRequest {
    QString text;
    QString voice; // espeak-ng voice identifier
    int wordsPerMinute = 175;
    int amplitude = 100;
    int id = 0; // the synthesis goes on while the wanted id is this one
};

// Every espeak-ng call, made on the thread this object lives on: the library keeps global
// state and is not thread-safe, so only one worker may exist at a time.
class EspeakWorker final : public QObject {
    Q_OBJECT
public:
    struct Voice {
        QString description; // the first language name, as espeak-ng lists it
        QString identifier;
    };

    // wanted: the id of the synthesis still wanted; a synthesis with another id stops at its
    // next block of sound.
    explicit EspeakWorker(const std::atomic<int>& wanted) : wanted_(wanted) {}

    // "" when espeak-ng is ready, else the error text.
    QString initialize();
    std::vector<Voice> voices() const { return voices_; }
    int sampleRate() const { return sampleRate_; }
    // Block by block into sink; true when the whole text was synthesised.
    bool synthesize(const SynthesisRequest& request, const SynthesisSink& sink);
    // The whole sound at once, for a file.
    Synthesis synthesize(const SynthesisRequest& request);

    static constexpr int kAlwaysWanted = -1;

private:
    const std::atomic<int>& wanted_;
    bool initialized_ = false;
    int sampleRate_ = 0;
    QString voiceSet_; // the voice espeak-ng has loaded
    std::vector<Voice> voices_;
};

} // namespace tov
