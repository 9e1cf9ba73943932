#pragma once

#include "media/espeak_worker.h"
#include "media/mpv_player.h"
#include "media/speech_sound.h"
#include "media/spoken_chinese.h"
#include "platform/clock.h"
#include "platform/speech_engine.h"

#include <QHash>
#include <QSet>
#include <QThread>

#include <atomic>
#include <deque>
#include <memory>
#include <optional>

namespace tov {

// The speech engine on espeak-ng, one at a time in a process. Synthesis runs on a worker thread that owns every
// espeak-ng call; its sound streams into SpeechSound block by block, so the first sound
// comes as soon as the first block is made and memory does not grow with the text. started comes when an utterance
// is taken up, word when the sound reaches the word, ended when its sound has been heard
// (or at once when it is purged). Chinese voices read times, dates, numbers and signs as
// Chinese words; word positions are those of the text given to speak().
//
// Rate -7 … 4 → words per minute 175 × speedOf(rate) (81 … 272; espeak-ng's normal is 175);
// volume 0 … 100 → amplitude 0 … 100 (espeak-ng's normal is 100).
class EspeakEngine final : public platform::SpeechEngine {
    Q_OBJECT
public:
    EspeakEngine(platform::Clock& clock, const MpvOptions& sound, QObject* parent = nullptr);
    ~EspeakEngine() override;

    // "" when the engine works, else why it does not.
    QString initializationError() const override { return error_; }

    QStringList voiceDescriptions() const override;
    bool setVoice(const QString& description) override;
    QString voice() const override { return voice_; }

    void setRate(int rate) override;
    void setVolume(int volume) override;
    int rate() const override { return rate_; }
    int volume() const override { return volume_; }

    void speak(const QString& text, int flags) override;
    void pause() override;
    void resume() override;
    bool speaking() const override { return current_.has_value() || !queue_.empty() || pendingEnds_ > 0; }

    QString saveToWave(const QString& text, const QString& path) override;

    // The first question for a voice and rate measures them on the worker, ahead of the
    // utterances that wait behind it there.
    std::optional<platform::LoudnessLevel> speechLevel() override;
    void setGain(double dB) override { gainDb_ = dB; }

    static int wordsPerMinute(int rate);

private:
    struct Utterance {
        QString text;
        bool isFile = false;
        QString voice;
        int rate = 0;
        int volume = 100;
        double gainDb = 0;
    };
    struct Current {
        int id = 0;
        bool isFile = false;
        SpokenText spoken;
        std::shared_ptr<PcmStream> stream; // the sound on its way to the player
        std::vector<WordMark> words;       // as far as synthesised
        std::size_t nextWord = 0;
        bool sounding = false;
        qint64 playedMs = 0;   // of the sound, before the last resume
        qint64 resumedAtMs = 0;
    };

    void startNext();
    void synthesize(const SynthesisRequest& request, std::shared_ptr<PcmStream> stream);
    void wordMade(int id, const WordMark& word);
    void synthesisEnded(int id, bool complete);
    void soundStarted();
    void soundFinished();
    void wordDue();
    void armWord();
    void emitWord(std::size_t index);
    void finishCurrent();
    qint64 soundMs() const;
    qint64 nowMs() const;
    QString identifierOf(const QString& description) const;

    platform::Clock& clock_;
    QThread thread_;
    std::atomic<int> wanted_{0};
    EspeakWorker* worker_;
    SpeechSound sound_;
    platform::Timer* wordTimer_;
    QString error_;
    std::vector<EspeakWorker::Voice> voices_;
    int sampleRate_ = 0;
    QString voice_;
    int rate_ = 0;
    int volume_ = 100;
    double gainDb_ = 0;
    QHash<QString, std::optional<platform::LoudnessLevel>> speechLevels_; // by voice and rate
    QSet<QString> measuring_;
    bool paused_ = false;
    int lastId_ = 0;
    int pendingEnds_ = 0; // purged utterances whose ended is still to come
    std::deque<Utterance> queue_;
    std::optional<Current> current_;
};

} // namespace tov
