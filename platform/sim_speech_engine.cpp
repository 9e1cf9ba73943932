/*
 * Simulates speech on the shared clock with one single-shot timer: speak queues utterances, step
 * handles every event due now through advanceOnce, and arm then sets the timer for the next word
 * or the end of the current utterance. Spoken text lasts its character count times a
 * rate-dependent time per character, with a word event at each word's first character; a file's
 * length comes from its wave header. The position counts clock time since the last resume plus
 * time banked before pauses, so a pause needs no timer.
 */
#include "platform/sim_speech_engine.h"

#include "platform/wave_header.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tov::platform {

namespace {

bool isIdeograph(QChar c)
{
    // The CJK Extension A, Unified Ideographs and Compatibility Ideographs blocks; each such
    // character counts as a word of its own.
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF);
}

// Words of text as (position, length).
std::vector<std::pair<int, int>> wordsOf(const QString& text)
{
    std::vector<std::pair<int, int>> words;
    int start = -1;
    const auto close = [&](int end) {
        if (start >= 0)
            words.emplace_back(start, end - start);
        start = -1;
    };
    // E.g. "ab 中c" gives (0,2), (3,1), (4,1): the ideograph closes the running word and stands
    // alone, and the final close catches a word running to the end.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isIdeograph(c)) {
            close(i);
            words.emplace_back(i, 1);
        } else if (c.isLetterOrNumber()) {
            if (start < 0)
                start = i;
        } else {
            close(i);
        }
    }
    close(int(text.size()));
    return words;
}

double msPerCharacter(int rate) { return SimSpeechEngine::kMsPerCharacter / SpeechEngine::speedOf(rate); }

} // namespace

QStringList SimSpeechEngine::defaultVoices()
{
    return {QStringLiteral("cmn-latn-pinyin"), QStringLiteral("yue"), QStringLiteral("en-us")};
}

SimSpeechEngine::SimSpeechEngine(Clock& clock, QStringList voices, QObject* parent)
    : SpeechEngine(parent), clock_(clock), timer_(clock.createSingleShot(QStringLiteral("speech.engine"), 0, this)),
      voices_(std::move(voices)), voice_(voices_.value(0))
{
    connect(timer_, &Timer::timeout, this, &SimSpeechEngine::step);
}

bool SimSpeechEngine::setVoice(const QString& description)
{
    if (!voices_.contains(description))
        return false;
    voice_ = description;
    return true;
}

// The rate is copied into each utterance when it is queued, so a change affects only text spoken
// afterwards.
void SimSpeechEngine::setRate(int rate) { rate_ = std::clamp(rate, -7, 4); }
void SimSpeechEngine::setVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

qint64 SimSpeechEngine::textLengthMs(const QString& text, int rate)
{
    return qRound64(text.size() * msPerCharacter(rate));
}

void SimSpeechEngine::speak(const QString& text, int flags)
{
    // The current utterance is marked dropped rather than removed, so the next step still emits
    // ended for it.
    if (flags & Purge) {
        queue_.clear();
        if (current_)
            current_->dropped = true;
    }
    if (!text.isEmpty())
        queue_.push_back({text, (flags & IsFileName) != 0, rate_});
    if (speaking())
        timer_->start(0);
}

void SimSpeechEngine::pause()
{
    if (paused_)
        return;
    // Banks the position reached so far; positionMs then stops adding clock time.
    if (current_)
        current_->playedMs = positionMs();
    paused_ = true;
    // While paused, arm stops the timer unless the current utterance was dropped.
    arm();
}

void SimSpeechEngine::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    // Restarting the count here keeps the paused time out of the position.
    if (current_)
        current_->resumedAtMs = nowMs();
    timer_->start(0);
}

QString SimSpeechEngine::saveToWave(const QString&, const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // Writes nothing: only checks that an existing file is writable, or else that its folder is;
    // an empty string means success.
    const bool writable = file.exists() ? (file.isFile() && file.isWritable()) : (folder.isDir() && folder.isWritable());
    return writable ? QString() : QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path));
}

void SimSpeechEngine::step()
{
    // Handlers of the signals may speak, purge or pause: every pass reads the state afresh.
    while (advanceOnce()) {
    }
    arm();
}

bool SimSpeechEngine::advanceOnce()
{
    // One event per pass in a fixed order: a dropped utterance ends, then the next queued one
    // starts, then a due word, then the natural end.
    if (current_ && current_->dropped) {
        current_.reset();
        emit ended();
        return true;
    }
    if (!current_) {
        if (paused_ || queue_.empty())
            return false;
        const Utterance next = queue_.front();
        queue_.pop_front();
        begin(next);
        emit started();
        return true;
    }
    if (paused_)
        return false;
    const qint64 at = positionMs();
    // Word times count from the utterance's start, so after a late step several due words fire,
    // one per pass, before ended.
    if (current_->nextWord < current_->words.size() && current_->words[current_->nextWord].atMs <= at) {
        const Word w = current_->words[current_->nextWord++];
        emit word(w.position, w.length);
        return true;
    }
    if (at >= current_->lengthMs) {
        current_.reset();
        emit ended();
        return true;
    }
    return false;
}

void SimSpeechEngine::begin(const Utterance& u)
{
    Running r;
    r.resumedAtMs = nowMs();
    if (u.isFile) {
        // A file whose header cannot be read still plays, for kUnreadableFileMs.
        r.lengthMs = waveLengthMs(u.text).value_or(kUnreadableFileMs);
    } else {
        r.lengthMs = textLengthMs(u.text, u.rate);
        const double perCharacter = msPerCharacter(u.rate);
        for (const auto& [position, length] : wordsOf(u.text))
            r.words.push_back({qRound64(position * perCharacter), position, length});
    }
    current_ = std::move(r);
}

void SimSpeechEngine::arm()
{
    if (current_ && current_->dropped) {
        timer_->start(0);
    } else if (current_ && !paused_) {
        qint64 due = current_->lengthMs;
        if (current_->nextWord < current_->words.size())
            due = std::min(due, current_->words[current_->nextWord].atMs);
        // Waits for whichever comes first, the next word or the end; an overdue event gives 0, so
        // it fires at once.
        timer_->start(int(std::max<qint64>(0, due - positionMs())));
    } else if (!current_ && !queue_.empty() && !paused_) {
        timer_->start(0);
    } else {
        timer_->stop();
    }
}

qint64 SimSpeechEngine::positionMs() const
{
    if (!current_)
        return 0;
    // Time banked before pauses plus, unless paused, clock time since the last resume or start.
    return current_->playedMs + (paused_ ? 0 : nowMs() - current_->resumedAtMs);
}

qint64 SimSpeechEngine::nowMs() const { return clock_.msecsSinceEpoch(); }

} // namespace tov::platform
