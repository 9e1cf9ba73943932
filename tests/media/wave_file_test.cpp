/*
 * Writes a synthesised 440 Hz tone through writeSpeechWave and writeMonoWave, then reads the file
 * back with libsndfile. It checks the format, rate, channel count, length and loudness. Speech
 * output is resampled to 16 kHz stereo with equal channels. The mono file keeps the rate and
 * samples exactly. A path that cannot be written returns a non-empty message instead of an empty
 * string.
 */
#include "media/wave_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sndfile.h>

#include <cmath>

using tov::Pcm;

namespace {

// int(seconds * rate) samples of a 440 Hz sine, e.g. 1.5 s at 22050 Hz gives 33075 samples.
// Amplitude 8000 stays well inside qint16.
Pcm tone(double seconds, int rate = 22050, double amplitude = 8000)
{
    Pcm pcm;
    pcm.rate = rate;
    for (int i = 0; i < int(seconds * rate); ++i)
        pcm.samples.push_back(qint16(amplitude * std::sin(2 * M_PI * 440 * i / rate)));
    return pcm;
}

// The file's header as libsndfile reports it, plus all its samples interleaved by channel.
struct ReadBack {
    SF_INFO info{};
    std::vector<qint16> frames;
};

ReadBack readBack(const QString& path)
{
    ReadBack r;
    SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &r.info);
    // On failure info stays zeroed and frames empty, so the checks that follow fail instead of
    // crashing.
    if (!f)
        return r;
    r.frames.resize(std::size_t(r.info.frames * r.info.channels));
    sf_readf_short(f, r.frames.data(), r.info.frames);
    sf_close(f);
    return r;
}

TEST(SpeechWave, isSixteenKilohertzStereoPcmWithTheSameSoundOnBothChannels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("speech.wav");
    ASSERT_EQ(tov::writeSpeechWave(path, tone(1.5)), QString());

    const ReadBack r = readBack(path);
    EXPECT_EQ(r.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(r.info.samplerate, 16000);
    ASSERT_EQ(r.info.channels, 2);
    // 1.5 s at 16000 Hz is 24000 frames; resampling may add or drop a few at the edges, hence the
    // margin of 50.
    EXPECT_NEAR(double(r.info.frames), 1.5 * 16000, 50);
    double sum = 0;
    // Steps over left/right pairs; only the left sample adds to the sum, since the right must
    // equal it.
    for (std::size_t i = 0; i + 1 < r.frames.size(); i += 2) {
        ASSERT_EQ(r.frames[i], r.frames[i + 1]) << i;
        sum += double(r.frames[i]) * r.frames[i];
    }
    // A sine of amplitude 8000 keeps its loudness through the resampling.
    EXPECT_NEAR(std::sqrt(sum / double(r.info.frames)), 8000 / std::sqrt(2.0), 200);
}

TEST(SpeechWave, reportsWhatCannotBeWritten)
{
    QTemporaryDir dir;
    // A missing folder and a path that is itself a folder both fail to open for writing.
    EXPECT_NE(tov::writeSpeechWave(dir.filePath("no/such/folder/a.wav"), tone(0.1)), QString());
    EXPECT_NE(tov::writeMonoWave(dir.path(), tone(0.1)), QString());
}

TEST(SpeechWave, monoWaveKeepsTheSynthesisedSamples)
{
    QTemporaryDir dir;
    const Pcm pcm = tone(0.2);
    ASSERT_EQ(tov::writeMonoWave(dir.filePath("mono.wav"), pcm), QString());
    const ReadBack r = readBack(dir.filePath("mono.wav"));
    EXPECT_EQ(r.info.samplerate, 22050);
    EXPECT_EQ(r.info.channels, 1);
    // No resampling or conversion: the samples read back equal the tone as synthesised.
    EXPECT_EQ(r.frames, pcm.samples);
}

} // namespace
