#pragma once

#include "platform/clock.h"
#include "platform/speech_engine.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tov::platform {

// A speech engine on the simulated clock, behaving as the real one does as seen by its
// callers. Nothing is signalled inside a call; on the clock's timeline an utterance starts
// 0 ms after it is due, and every character of the text takes kMsPerCharacter / speedOf(rate)
// (the rate of the moment speak() is called). Words are runs of letters and digits, every
// Chinese character a word of its own; each is signalled when its first character is
// reached. A file (IsFileName) lasts the length its WAVE header gives, or
// kUnreadableFileMs when it has none, and has no words. Utterances spoken without Purge
// queue up; Purge drops the queue, and the utterance under way ends (ended is signalled).
// Pause halts the timeline, resume continues it.
class SimSpeechEngine final : public SpeechEngine {
    Q_OBJECT
public:
    static constexpr int kMsPerCharacter = 250;
    static constexpr int kUnreadableFileMs = 1000;

    // The voices of the real engine in Chinese plus one other.
    static QStringList defaultVoices();

    explicit SimSpeechEngine(Clock& clock, QStringList voices = defaultVoices(), QObject* parent = nullptr);

    QStringList voiceDescriptions() const override { return voices_; }
    bool setVoice(const QString& description) override;
    QString voice() const override { return voice_; }

    void setRate(int rate) override;
    void setVolume(int volume) override;
    int rate() const override { return rate_; }
    int volume() const override { return volume_; }

    void speak(const QString& text, int flags) override;
    void pause() override;
    void resume() override;
    bool speaking() const override { return current_.has_value() || !queue_.empty(); }

    // Levels of speech per voice description and rate; none: speech is never measured.
    using SpeechLevels = std::function<std::optional<LoudnessLevel>(const QString& voice, int rate)>;
    void setSpeechLevels(SpeechLevels levels) { levels_ = std::move(levels); }
    std::optional<LoudnessLevel> speechLevel() override { return levels_ ? levels_(voice_, rate_) : std::nullopt; }
    void setGain(double dB) override { gainDb_ = dB; }
    double gain() const { return gainDb_; }

    // Writes nothing; succeeds exactly when the file could be created or replaced.
    QString saveToWave(const QString& text, const QString& path) override;

    // How long an utterance of text lasts at rate.
    static qint64 textLengthMs(const QString& text, int rate);

private:
    struct Word {
        qint64 atMs;
        int position;
        int length;
    };
    struct Utterance {
        QString text;
        bool isFile = false;
        int rate = 0;
    };
    struct Running {
        qint64 lengthMs = 0;
        std::vector<Word> words;
        std::size_t nextWord = 0;
        qint64 playedMs = 0;    // before the last resume
        qint64 resumedAtMs = 0;
        bool dropped = false;
    };

    void step();
    bool advanceOnce();
    void begin(const Utterance& u);
    void arm();
    qint64 positionMs() const;
    qint64 nowMs() const;

    Clock& clock_;
    Timer* timer_;
    QStringList voices_;
    QString voice_;
    int rate_ = 0;
    int volume_ = 100;
    bool paused_ = false;
    SpeechLevels levels_;
    double gainDb_ = 0;
    std::deque<Utterance> queue_;
    std::optional<Running> current_;
};

} // namespace tov::platform
