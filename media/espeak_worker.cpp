#include "media/espeak_worker.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <set>

namespace tov {

namespace {

// The plain Mandarin voice reads Chinese characters as spelled-out pinyin: no use here.
const char* const kUnusableVoices[] = {"cmn"};

constexpr int kAlways = EspeakWorker::kAlwaysWanted;

struct Collector {
    Synthesis* out;
    std::vector<int> utf16At; // UTF-16 index of each code point of text
    const std::atomic<int>* wanted;
    int id;
    int sampleRate;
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
    if (wav && count > 0)
        c->out->pcm.samples.insert(c->out->pcm.samples.end(), wav, wav + count);
    for (const espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD)
            continue;
        // Positions count code points from 1.
        const int last = int(c->utf16At.size()) - 1;
        const int first = std::clamp(e->text_position - 1, 0, last);
        const int end = std::clamp(e->text_position - 1 + e->length, first, last);
        const int position = c->utf16At[first];
        c->out->words.push_back({qint64(e->sample) * 1000 / c->sampleRate, position, c->utf16At[end] - position});
    }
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

Synthesis EspeakWorker::synthesize(const SynthesisRequest& request)
{
    Synthesis out;
    out.pcm.rate = sampleRate_;
    if (!initialized_ || espeak_SetVoiceByName(request.voice.toUtf8().constData()) != EE_OK)
        return out;
    espeak_SetParameter(espeakRATE, request.wordsPerMinute, 0);
    espeak_SetParameter(espeakVOLUME, request.amplitude, 0);
    Collector collector{&out, utf16Positions(request.text), &wanted_, request.id, sampleRate_};
    const QByteArray utf8 = request.text.toUtf8();
    const espeak_ERROR error = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                            espeakCHARS_UTF8, nullptr, &collector);
    out.complete = error == EE_OK && (request.id == kAlwaysWanted || wanted_.load() == request.id);
    return out;
}

} // namespace tov
