#include "media/espeak_worker.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace tov {

namespace {

// The plain Mandarin voice reads Chinese characters as spelled-out pinyin: no use here.
const char* const kUnusableVoices[] = {"cmn"};

constexpr int kAlways = EspeakWorker::kAlwaysWanted;

// Loudness of a stretch of sound as a mouth shape 1 … 21.
int levelOf(double sumOfSquares, qint64 samples)
{
    if (samples <= 0)
        return 1;
    const double rms = std::sqrt(sumOfSquares / double(samples));
    return std::clamp(1 + int(std::lround(20 * rms / 8000)), 1, 21);
}

// Follows one synthesis through espeak-ng's callbacks: passes the sound on and gives each
// word once the sound up to the next word (or the end) has been heard for its level.
struct Collector {
    const SynthesisSink* sink;
    std::vector<int> utf16At; // UTF-16 index of each code point of text
    const std::atomic<int>* wanted;
    int id;
    int sampleRate;
    qint64 samplesBefore = 0; // of the blocks already passed on
    std::optional<WordMark> open;
    qint64 openFrom = 0;
    double openSum = 0;
    qint64 openSamples = 0;

    void addToOpen(const short* wav, qint64 from, qint64 to)
    {
        for (qint64 i = std::max(from, samplesBefore); i < to; ++i) {
            const double v = wav[i - samplesBefore];
            openSum += v * v;
            ++openSamples;
        }
    }
    void closeOpen()
    {
        if (!open)
            return;
        open->level = levelOf(openSum, openSamples);
        sink->word(*open);
        open.reset();
    }
    void startWord(const espeak_EVENT& e)
    {
        // Positions count code points from 1.
        const int last = int(utf16At.size()) - 1;
        const int first = std::clamp(e.text_position - 1, 0, last);
        const int end = std::clamp(e.text_position - 1 + e.length, first, last);
        const int position = utf16At[first];
        open = WordMark{qint64(e.sample) * 1000 / sampleRate, position, utf16At[end] - position};
        openFrom = e.sample;
        openSum = 0;
        openSamples = 0;
    }
};

std::vector<int> utf16Positions(const QString& text)
{
    std::vector<int> at;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate())
            continue;
        at.push_back(i);
    }
    at.push_back(int(text.size()));
    return at;
}

bool isUnusable(const QString& description)
{
    for (const char* name : kUnusableVoices)
        if (description == QLatin1String(name))
            return true;
    return false;
}

int onSynth(short* wav, int count, espeak_EVENT* events)
{
    auto* c = static_cast<Collector*>(events->user_data);
    if (c->id != kAlways && c->wanted->load() != c->id)
        return 1; // stop synthesising
    const qint64 blockEnd = c->samplesBefore + (wav ? std::max(count, 0) : 0);
    qint64 cursor = c->samplesBefore;
    for (const espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD)
            continue;
        const qint64 at = std::clamp<qint64>(e->sample, cursor, blockEnd);
        if (c->open && wav)
            c->addToOpen(wav, cursor, at);
        cursor = at;
        c->closeOpen();
        c->startWord(*e);
    }
    if (c->open && wav)
        c->addToOpen(wav, cursor, blockEnd);
    c->samplesBefore = blockEnd;
    if (wav && count > 0 && !c->sink->sound(wav, count))
        return 1;
    return 0;
}

} // namespace

QString EspeakWorker::initialize()
{
    // espeak-ng is set up once per process and never shut down: terminating it and starting
    // it again can hang in its own threads.
    static const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    sampleRate_ = sampleRate;
    if (sampleRate_ <= 0)
        return QStringLiteral("espeak-ng could not start (no voice data?)");
    initialized_ = true;
    espeak_SetSynthCallback(&onSynth);
    std::set<QString> seen;
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
        // languages: a priority byte, then the name, for each language of the voice.
        const QString description = QString::fromUtf8((*v)->languages + 1);
        if (description.isEmpty() || isUnusable(description) || !seen.insert(description).second)
            continue;
        voices_.push_back({description, QString::fromUtf8((*v)->identifier)});
    }
    return QString();
}

bool EspeakWorker::synthesize(const SynthesisRequest& request, const SynthesisSink& sink)
{
    if (!initialized_)
        return false;
    // Setting a voice loads its dictionary, tens of milliseconds before the first sound.
    if (request.voice != voiceSet_) {
        voiceSet_.clear();
        if (espeak_SetVoiceByName(request.voice.toUtf8().constData()) != EE_OK)
            return false;
        voiceSet_ = request.voice;
    }
    espeak_SetParameter(espeakRATE, request.wordsPerMinute, 0);
    espeak_SetParameter(espeakVOLUME, request.amplitude, 0);
    Collector collector{&sink, utf16Positions(request.text), &wanted_, request.id, sampleRate_};
    const QByteArray utf8 = request.text.toUtf8();
    const espeak_ERROR error = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                            espeakCHARS_UTF8, nullptr, &collector);
    const bool complete = error == EE_OK && (request.id == kAlwaysWanted || wanted_.load() == request.id);
    if (complete)
        collector.closeOpen();
    return complete;
}

Synthesis EspeakWorker::synthesize(const SynthesisRequest& request)
{
    Synthesis out;
    out.pcm.rate = sampleRate_;
    const SynthesisSink whole{[&out](const qint16* samples, int count) {
                                  out.pcm.samples.insert(out.pcm.samples.end(), samples, samples + count);
                                  return true;
                              },
                              [&out](const WordMark& word) { out.words.push_back(word); }};
    out.complete = synthesize(request, whole);
    return out;
}

} // namespace tov
