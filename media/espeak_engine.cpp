/*
 * Drives espeak-ng through a worker thread. speak queues utterances with the settings of the
 * moment, and startNext takes them one at a time, writing a wave header and streaming synthesis
 * into SpeechSound. Word marks posted back from the worker are emitted by a timer against a sound
 * clock built from played and resumed milliseconds. The wanted_ id and closing the stream cut a
 * synthesis short when its utterance is purged or finished. Loudness per voice and rate, and
 * whole-file synthesis, also run on the worker.
 */
#include "media/espeak_engine.h"

#include "media/speech_loudness.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tov {

namespace {

// Chosen at start-up when espeak-ng lists it, otherwise the first listed voice.
const QString kPreferredVoice = QStringLiteral("cmn-latn-pinyin");

bool isChinese(const QString& voice)
{
    return voice.startsWith(QLatin1String("cmn")) || voice.startsWith(QLatin1String("yue"));
}

// Pairs each UTF-16 index i with from i and to i + 1; for "ab" that is from {0, 1} and to {1, 2}.
SpokenText unchanged(const QString& text)
{
    SpokenText out{text, {}, {}};
    for (int i = 0; i < text.size(); ++i) {
        out.from.push_back(i);
        out.to.push_back(i + 1);
    }
    return out;
}

// Room for about a second and a half of synthesised sound between synthesiser and player.
constexpr qsizetype kStreamBytes = 64 * 1024;

} // namespace

// worker_ is built with a reference to wanted_, which is declared before it and so already exists.
EspeakEngine::EspeakEngine(platform::Clock& clock, const MpvOptions& sound, QObject* parent)
    : SpeechEngine(parent), clock_(clock), worker_(new EspeakWorker(wanted_)), sound_(sound),
      wordTimer_(clock.createSingleShot(QStringLiteral("speech.word"), 0, this))
{
    thread_.setObjectName(QStringLiteral("espeak-ng"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    // Once, at start-up: the voices must be known before anyone asks.
    QMetaObject::invokeMethod(worker_, [this] {
        error_ = worker_->initialize();
        voices_ = worker_->voices();
        sampleRate_ = worker_->sampleRate();
    }, Qt::BlockingQueuedConnection);
    if (error_.isEmpty() && !sound_.isValid())
        error_ = QStringLiteral("No sound output (mpv could not start)");
    const QStringList descriptions = voiceDescriptions();
    // Falls back to the first listed voice, or none when the list is empty.
    voice_ = descriptions.contains(kPreferredVoice) ? kPreferredVoice : descriptions.value(0);

    connect(&sound_, &SpeechSound::started, this, &EspeakEngine::soundStarted);
    connect(&sound_, &SpeechSound::finished, this, &EspeakEngine::soundFinished);
    connect(wordTimer_, &platform::Timer::timeout, this, &EspeakEngine::wordDue);
}

EspeakEngine::~EspeakEngine()
{
    // Utterance ids start at 1, so 0 matches no streamed synthesis; only kAlwaysWanted requests go
    // on.
    wanted_ = 0; // a synthesis under way stops at its next block
    sound_.stop(); // and one waiting for room in the stream stops waiting
    thread_.quit();
    thread_.wait();
}

QStringList EspeakEngine::voiceDescriptions() const
{
    QStringList out;
    for (const EspeakWorker::Voice& v : voices_)
        out << v.description;
    return out;
}

// Only a listed description is accepted; it applies to utterances spoken afterwards, since each
// utterance keeps the voice it was queued with.
bool EspeakEngine::setVoice(const QString& description)
{
    if (identifierOf(description).isEmpty())
        return false;
    voice_ = description;
    return true;
}

QString EspeakEngine::identifierOf(const QString& description) const
{
    for (const EspeakWorker::Voice& v : voices_)
        if (v.description == description)
            return v.identifier;
    return QString();
}

// The rate is clamped first, so 10 gives the same words per minute as 4.
int EspeakEngine::wordsPerMinute(int rate) { return int(std::lround(175 * speedOf(std::clamp(rate, -7, 4)))); }

void EspeakEngine::setRate(int rate) { rate_ = std::clamp(rate, -7, 4); }
void EspeakEngine::setVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

void EspeakEngine::speak(const QString& text, int flags)
{
    // Purging a current utterance stops its synthesis, sound and word timer now, but posts ended.
    // pendingEnds_ keeps speaking() true until that ended arrives.
    if ((flags & Purge) && current_) {
        wanted_ = 0;
        sound_.stop();
        wordTimer_->stop();
        current_.reset();
        ++pendingEnds_;
        QMetaObject::invokeMethod(this, [this] {
            --pendingEnds_;
            emit ended();
        }, Qt::QueuedConnection);
    }
    // The queue is emptied even when nothing is current; purging with empty text only purges.
    if (flags & Purge)
        queue_.clear();
    if (text.isEmpty())
        return;
    queue_.push_back({text, (flags & IsFileName) != 0, voice_, rate_, volume_, gainDb_});
    // Posted, so started never comes from inside speak; extra posts find an utterance current and
    // return.
    QMetaObject::invokeMethod(this, &EspeakEngine::startNext, Qt::QueuedConnection);
}

void EspeakEngine::startNext()
{
    // Runs again from finishCurrent, so utterances play strictly one after another.
    if (current_ || queue_.empty())
        return;
    const Utterance u = queue_.front();
    queue_.pop_front();
    current_ = Current{};
    current_->id = ++lastId_;
    current_->isFile = u.isFile;
    emit started();
    if (!current_)
        return; // purged by a handler of started
    sound_.setGain(u.gainDb);
    // Files are played as they are, with no synthesis and no words.
    if (u.isFile) {
        sound_.playFile(u.text);
        return;
    }
    current_->spoken = isChinese(u.voice) ? spokenChinese(u.text) : unchanged(u.text);
    wanted_ = current_->id;
    current_->stream = std::make_shared<PcmStream>(kStreamBytes);
    const QByteArray header = streamingWaveHeader(sampleRate_);
    // The header goes into the stream before the player is given it, so the player reads it first.
    current_->stream->write(header.constData(), header.size());
    sound_.playStream(current_->stream);
    synthesize({current_->spoken.text, identifierOf(u.voice), wordsPerMinute(u.rate), u.volume, current_->id},
               current_->stream);
}

// On the worker: the sound into the stream, each word back to this thread as it is made.
void EspeakEngine::synthesize(const SynthesisRequest& request, std::shared_ptr<PcmStream> stream)
{
    // The stream is captured by value, which keeps it alive on the worker after current_ is reset.
    QMetaObject::invokeMethod(worker_, [this, request, stream] {
        const SynthesisSink sink{
            [&stream](const qint16* samples, int count) {
                // Each sample is a qint16, so 1024 samples write 2048 bytes; a false return stops
                // the synthesis.
                return stream->write(reinterpret_cast<const char*>(samples), qsizetype(count) * 2);
            },
            [this, id = request.id](const WordMark& word) {
                QMetaObject::invokeMethod(this, [this, id, word] { wordMade(id, word); }, Qt::QueuedConnection);
            }};
        const bool complete = worker_->synthesize(request, sink);
        stream->finish();
        QMetaObject::invokeMethod(this, [this, id = request.id, complete] { synthesisEnded(id, complete); },
                                  Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void EspeakEngine::wordMade(int id, const WordMark& word)
{
    // Marks from a purged or finished utterance carry an old id and are dropped.
    if (!current_ || current_->id != id)
        return;
    current_->words.push_back(word);
    // An active timer is left running so the word it waits for keeps its time.
    if (!wordTimer_->isActive())
        armWord();
}

void EspeakEngine::synthesisEnded(int id, bool complete)
{
    // A complete synthesis ends through soundFinished; only a cancelled or failed one for the
    // current id ends here.
    if (!current_ || current_->id != id || complete)
        return;
    sound_.stop();
    finishCurrent();
}

void EspeakEngine::soundStarted()
{
    if (!current_)
        return;
    current_->sounding = true;
    // The sound clock starts now: nothing played yet, resumed at this moment.
    current_->playedMs = 0;
    current_->resumedAtMs = nowMs();
    armWord();
}

void EspeakEngine::soundFinished()
{
    if (!current_)
        return;
    // The sound may outrun the clock (a sound written to a file): no word is skipped.
    const std::vector<WordMark>& words = current_->words;
    // current_ is checked each time because a handler of word may purge the utterance.
    while (current_ && current_->nextWord < words.size())
        emitWord(current_->nextWord++);
    finishCurrent();
}

void EspeakEngine::finishCurrent()
{
    // Closing the stream makes a synthesis still writing into it stop.
    if (current_ && current_->stream)
        current_->stream->close(); // a synthesis still under way stops
    current_.reset();
    wordTimer_->stop();
    emit ended();
    startNext();
}

void EspeakEngine::pause()
{
    if (paused_)
        return;
    // playedMs is taken before paused_ is set, because soundMs stops counting time once paused_ is
    // true.
    if (current_)
        current_->playedMs = soundMs();
    // paused_ is not reset between utterances, so one started while paused stays paused.
    paused_ = true;
    sound_.setPaused(true);
    armWord();
}

void EspeakEngine::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    sound_.setPaused(false);
    // Resetting resumedAtMs keeps the paused time out of soundMs.
    if (current_)
        current_->resumedAtMs = nowMs();
    armWord();
}

void EspeakEngine::wordDue()
{
    // Every word whose time has passed is emitted; with marks at 100 and 250 ms and soundMs 260,
    // both go out.
    while (current_ && current_->nextWord < current_->words.size()
           && current_->words[current_->nextWord].atMs <= soundMs())
        emitWord(current_->nextWord++);
    armWord();
}

void EspeakEngine::armWord()
{
    if (!current_ || !current_->sounding || paused_ || current_->nextWord >= current_->words.size()) {
        wordTimer_->stop();
        return;
    }
    // A late word is due at once: with atMs 900 and soundMs 650 the timer waits 250 ms, and with
    // soundMs 950 it waits 0.
    const qint64 due = current_->words[current_->nextWord].atMs - soundMs();
    wordTimer_->start(int(std::max<qint64>(0, due)));
}

void EspeakEngine::emitWord(std::size_t index)
{
    const WordMark& w = current_->words[index];
    // The level is copied first, because a handler of word may reset current_; viseme is emitted
    // only if it was not.
    const int level = w.level;
    const auto [position, length] = current_->spoken.originalRange(w.position, w.length);
    emit word(position, length);
    if (current_)
        emit viseme(level);
}

qint64 EspeakEngine::soundMs() const
{
    if (!current_ || !current_->sounding)
        return 0;
    // With playedMs 1200 and a resume 300 ms ago this gives 1500; while paused it stays at
    // playedMs.
    return current_->playedMs + (paused_ ? 0 : nowMs() - current_->resumedAtMs);
}

qint64 EspeakEngine::nowMs() const { return clock_.msecsSinceEpoch(); }

std::optional<platform::LoudnessLevel> EspeakEngine::speechLevel()
{
    // One entry per voice and rate. A measurement that gave no level is cached as such and not
    // measured again.
    const QString key = voice_ + QLatin1Char('/') + QString::number(rate_);
    if (const auto found = speechLevels_.constFind(key); found != speechLevels_.cend())
        return *found;
    const auto voice = std::find_if(voices_.cbegin(), voices_.cend(),
                                    [this](const EspeakWorker::Voice& v) { return v.description == voice_; });
    // measuring_ keeps a key from being measured twice while its first measurement is under way.
    if (!error_.isEmpty() || voice == voices_.cend() || measuring_.contains(key))
        return std::nullopt;
    measuring_.insert(key);
    // The voice and the words per minute are copied now, so later setVoice or setRate calls do not
    // change this measurement.
    QMetaObject::invokeMethod(worker_, [this, key, voice = *voice, wordsPerMinute = wordsPerMinute(rate_)] {
        const std::optional<platform::LoudnessLevel> level = measureSpeechLoudness(*worker_, voice, wordsPerMinute);
        QMetaObject::invokeMethod(this, [this, key, level] {
            measuring_.remove(key);
            speechLevels_.insert(key, level);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
    // The first ask always returns nothing; the level is there for later asks once the worker is
    // done.
    return std::nullopt;
}

QString EspeakEngine::saveToWave(const QString& text, const QString& path)
{
    if (!error_.isEmpty())
        return error_;
    // kAlwaysWanted keeps purges and new utterances from stopping this synthesis; it uses the
    // current voice, rate and volume.
    const SynthesisRequest r{(isChinese(voice_) ? spokenChinese(text) : unchanged(text)).text, identifierOf(voice_),
                             wordsPerMinute(rate_), volume_, EspeakWorker::kAlwaysWanted};
    // The worker may be waiting for a paused sound to take more: let it finish that first.
    if (current_ && current_->stream)
        current_->stream->stopWaitingForRoom();
    Synthesis s;
    // Blocking, so capturing r and s by reference is valid until the worker returns.
    QMetaObject::invokeMethod(worker_, [this, &r, &s] { s = worker_->synthesize(r); }, Qt::BlockingQueuedConnection);
    if (!s.complete)
        return QStringLiteral("Speech synthesis failed");
    return writeSpeechWave(path, s.pcm);
}

} // namespace tov
