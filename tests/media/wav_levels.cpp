/*
 * Reads a whole sound file through libsndfile as interleaved doubles, then sums squared samples
 * per channel. It returns the file's length and each channel's RMS, over the whole file or only
 * its tail.
 */
#include "tests/media/wav_levels.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

WavLevels readWavLevels(const QString& path, double lastSeconds)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    // An unreadable file gives a default WavLevels, so channels 0 marks the failure.
    if (!file)
        return {};
    std::vector<double> samples(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t frames = sf_readf_double(file, samples.data(), info.frames);
    sf_close(file);

    WavLevels levels;
    levels.channels = info.channels;
    levels.seconds = info.samplerate > 0 ? double(frames) / info.samplerate : 0;
    // The tail is clipped to the file: asking for 2 s of a 1 s file counts every frame. At 16000
    // Hz, 0.5 s counts the last 8000 frames.
    const sf_count_t counted =
        lastSeconds > 0 ? std::min<sf_count_t>(frames, std::llround(lastSeconds * info.samplerate)) : frames;
    std::vector<double> squares(info.channels, 0.0);
    // Starts at the first interleaved sample of the counted tail; i % channels picks the channel
    // each sample adds to.
    for (sf_count_t i = (frames - counted) * info.channels; i < frames * info.channels; ++i)
        squares[i % info.channels] += samples[i] * samples[i];
    for (double s : squares)
        levels.rms.push_back(counted > 0 ? std::sqrt(s / counted) : 0);
    return levels;
}
