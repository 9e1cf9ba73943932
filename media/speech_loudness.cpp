/*
 * Synthesises a fixed sentence with espeak-ng and meters its loudness; SpeechLevelsAtOnce adds a
 * worker of its own, started on first use, and a cache keyed by voice and rate.
 */
#include "media/speech_loudness.h"

#include "media/espeak_engine.h"
#include "media/loudness_meter.h"

namespace tov {

namespace {

QString sentenceFor(const EspeakWorker::Voice& voice)
{
    // Descriptions beginning with cmn or yue get the sentence in Chinese script, and all others
    // get the English one.
    if (voice.description.startsWith(QLatin1String("cmn")) || voice.description.startsWith(QLatin1String("yue")))
        return QStringLiteral("欢迎光临，今天全场商品八折优惠，祝您购物愉快。营业时间即将结束，请您带好随身物品。");
    return QStringLiteral("Welcome. Today every item in the store is on sale. "
                          "The shop closes soon, please take all your belongings with you.");
}

} // namespace

std::optional<platform::LoudnessLevel> measureSpeechLoudness(EspeakWorker& worker, const EspeakWorker::Voice& voice,
                                                             int wordsPerMinute)
{
    const Synthesis s = worker.synthesize(
        SynthesisRequest{sentenceFor(voice), voice.identifier, wordsPerMinute, 100, EspeakWorker::kAlwaysWanted});
    // An interrupted synthesis, or one with no samples, gives no level rather than a wrong one.
    if (!s.complete || s.pcm.samples.empty())
        return std::nullopt;
    LoudnessMeter meter(1, s.pcm.rate);
    meter.add(s.pcm.samples.data(), s.pcm.samples.size());
    return meter.level();
}

std::optional<platform::LoudnessLevel> SpeechLevelsAtOnce::levelOf(const QString& voiceDescription, int rate)
{
    // Tried on the first call only; a failed start is remembered, so later calls return nothing at
    // once.
    if (!ready_)
        ready_ = worker_.initialize().isEmpty();
    if (!*ready_)
        return std::nullopt;
    const QString key = voiceDescription + QLatin1Char('/') + QString::number(rate);
    if (const auto found = known_.constFind(key); found != known_.cend())
        return *found;
    std::optional<platform::LoudnessLevel> level;
    for (const EspeakWorker::Voice& voice : worker_.voices())
        if (voice.description == voiceDescription)
            level = measureSpeechLoudness(worker_, voice, EspeakEngine::wordsPerMinute(rate));
    // Misses are stored too, so a voice that espeak-ng lacks is not searched for again.
    known_.insert(key, level);
    return level;
}

} // namespace tov
