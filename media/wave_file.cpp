/*
 * Writes synthesised speech to WAVE files through libsndfile, resampling with soxr where the rates
 * differ, and builds the header of a WAVE stream of unknown length; writers return an empty string
 * on success, else an error text.
 */
#include "media/wave_file.h"

#include <sndfile.h>
#include <soxr.h>

namespace tov {

namespace {

// frames holds interleaved samples, channels per frame; an incomplete frame at the end is not
// written.
QString writeWave(const QString& path, const std::vector<qint16>& frames, int rate, int channels)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    // sf_strerror(nullptr) gives the error of the failed open.
    if (!file)
        return QString::fromLocal8Bit(sf_strerror(nullptr));
    const sf_count_t frameCount = sf_count_t(frames.size() / channels);
    const bool complete = sf_writef_short(file, frames.data(), frameCount) == frameCount;
    const QString error = complete ? QString() : QString::fromLocal8Bit(sf_strerror(file));
    // A failing close is reported only when the write succeeded, so the first error is the one
    // returned.
    if (sf_close(file) != 0 && error.isEmpty())
        return QStringLiteral("Cannot close %1").arg(path);
    return error;
}

std::vector<qint16> resampled(const Pcm& pcm, int rate)
{
    if (pcm.rate == rate || pcm.samples.empty())
        return pcm.samples;
    // Room for the expected output plus a margin: 22050 samples at 22050 Hz taken to 16000 Hz give
    // 16000 plus 16 slots.
    std::vector<qint16> out(std::size_t(double(pcm.samples.size()) * rate / pcm.rate) + 16);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    size_t produced = 0;
    const soxr_error_t error = soxr_oneshot(pcm.rate, rate, 1, pcm.samples.data(), pcm.samples.size(), nullptr,
                                            out.data(), out.size(), &produced, &io, nullptr, nullptr);
    // An empty result stands for failure; writeSpeechWave tells it from empty input by checking
    // the input.
    if (error)
        return {};
    out.resize(produced);
    return out;
}

} // namespace

QString writeMonoWave(const QString& path, const Pcm& pcm) { return writeWave(path, pcm.samples, pcm.rate, 1); }

QString writeSpeechWave(const QString& path, const Pcm& pcm)
{
    const std::vector<qint16> mono = resampled(pcm, kSpeechWaveRate);
    if (mono.empty() && !pcm.samples.empty())
        return QStringLiteral("Cannot resample the speech");
    std::vector<qint16> stereo;
    stereo.reserve(mono.size() * 2);
    for (const qint16 s : mono) {
        stereo.push_back(s);
        stereo.push_back(s);
    }
    return writeWave(path, stereo, kSpeechWaveRate, 2);
}

// Fields go out little-endian as WAVE needs; 16000 Hz gives a byte rate of 32000 and a block size
// of 2 for mono 16-bit samples.
QByteArray streamingWaveHeader(int rate)
{
    constexpr quint32 kUnknownSize = 0xFFFFFFFF;
    QByteArray header;
    const auto put32 = [&header](quint32 v) {
        for (int i = 0; i < 4; ++i)
            header.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&header](quint16 v) {
        header.append(char(v & 0xFF));
        header.append(char(v >> 8));
    };
    header.append("RIFF");
    put32(kUnknownSize);
    header.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(quint32(rate));
    put32(quint32(rate) * 2);
    put16(2);
    put16(16);
    header.append("data");
    put32(kUnknownSize);
    return header;
}

} // namespace tov
