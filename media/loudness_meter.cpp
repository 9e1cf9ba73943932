/*
 * Measures the integrated loudness and true peak of a local media file with libavformat,
 * libavcodec, libswresample and libebur128. measureFileLoudness opens the file, picks its best
 * audio stream and opens a decoder for it. It then builds a LoudnessMeter and a Feed from that
 * decoder's channel count and sample rate. Each decoded frame passes through Feed, which converts
 * it to interleaved float, into the meter; after the last packet the decoder is flushed and the
 * meter's level is the answer. The unique_ptr deleters release every libav object on each early
 * return.
 */
#include "media/loudness_meter.h"

#include "media/local_item.h"

#include <QFile>

#include <ebur128.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <vector>

namespace tov {

namespace {

struct InputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct DecoderFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ResamplerFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

// Decoded sound of any sample format and layout, as interleaved float frames of the same rate
// and channel count, into the meter.
class Feed {
public:
    Feed(const AVCodecContext& decoder, LoudnessMeter& meter) : meter_(meter), channels_(decoder.ch_layout.nb_channels)
    {
        SwrContext* made = nullptr;
        AVChannelLayout layout = decoder.ch_layout;
        // Input and output share the decoder's layout and rate, so only the sample format changes
        // and one input sample gives one output sample; when allocation or init fails the context
        // is freed here and isValid stays false.
        if (swr_alloc_set_opts2(&made, &layout, AV_SAMPLE_FMT_FLT, decoder.sample_rate, &layout,
                                decoder.sample_fmt, decoder.sample_rate, 0, nullptr)
                >= 0
            && swr_init(made) >= 0)
            resampler_.reset(made);
        else
            swr_free(&made);
    }
    bool isValid() const { return resampler_ != nullptr; }

    void add(const AVFrame& frame)
    {
        // One float per channel per sample: a stereo frame of 1024 samples takes 2048 floats, and
        // the vector keeps its capacity for later frames.
        buffer_.resize(std::size_t(frame.nb_samples) * channels_);
        auto* out = reinterpret_cast<uint8_t*>(buffer_.data());
        const int converted = swr_convert(resampler_.get(), &out, frame.nb_samples,
                                          const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
        // A negative result from swr_convert, an error, feeds nothing; the count passed to the
        // meter is in frames, not floats.
        if (converted > 0)
            meter_.add(buffer_.data(), std::size_t(converted));
    }

private:
    LoudnessMeter& meter_;
    int channels_;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
    std::vector<float> buffer_;
};

// The file: prefix makes libavformat read the path through its file protocol, whatever colons the
// name holds.
QByteArray inputName(const QString& path) { return "file:" + QFile::encodeName(path); }

void drain(AVCodecContext& decoder, AVFrame& frame, Feed& feed)
{
    // Takes every frame the decoder has ready, after a packet or after the final flush; each frame
    // is unreferenced so the next receive can reuse it.
    while (avcodec_receive_frame(&decoder, &frame) >= 0) {
        feed.add(frame);
        av_frame_unref(&frame);
    }
}

} // namespace

struct LoudnessMeter::State {
    ebur128_state* meter;
    ~State() { ebur128_destroy(&meter); }
};

LoudnessMeter::LoudnessMeter(int channels, int sampleRate) : channels_(channels)
{
    // With a channel count or rate of zero or less, or when libebur128 cannot allocate, state_
    // stays null: add then does nothing and level gives nothing.
    if (channels <= 0 || sampleRate <= 0)
        return;
    // The histogram keeps the memory of a two-hour file as small as that of a jingle.
    ebur128_state* meter = ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate),
                                        EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_HISTOGRAM);
    if (meter)
        state_.reset(new State{meter});
}

LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::add(const float* samples, std::size_t frames)
{
    if (state_)
        ebur128_add_frames_float(state_->meter, samples, frames);
}

void LoudnessMeter::add(const qint16* samples, std::size_t frames)
{
    if (state_)
        ebur128_add_frames_short(state_->meter, samples, frames);
}

std::optional<platform::LoudnessLevel> LoudnessMeter::level() const
{
    double lufs = 0;
    // A failed call, or a loudness that is not finite, gives nothing.
    if (!state_ || ebur128_loudness_global(state_->meter, &lufs) != EBUR128_SUCCESS || !std::isfinite(lufs))
        return std::nullopt;
    double peak = 0;
    // The level uses the highest true peak over all channels, in dB: a peak of 0.5 gives
    // 20·log10(0.5) ≈ -6.02. A zero peak has no logarithm, so it gives nothing.
    for (int c = 0; c < channels_; ++c) {
        double channelPeak = 0;
        if (ebur128_true_peak(state_->meter, unsigned(c), &channelPeak) == EBUR128_SUCCESS)
            peak = std::max(peak, channelPeak);
    }
    if (peak <= 0)
        return std::nullopt;
    return platform::LoudnessLevel{lufs, 20 * std::log10(peak)};
}

std::optional<platform::LoudnessLevel> measureFileLoudness(const QString& path)
{
    if (path.contains(QLatin1String("://")) || isUnplayableLocalItem(path))
        return std::nullopt;
    // Logging is silenced process-wide once, by the first call.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    Q_UNUSED(quiet);
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, inputName(path).constData(), nullptr, nullptr) < 0)
        return std::nullopt;
    const std::unique_ptr<AVFormatContext, InputCloser> input(opened);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return std::nullopt;
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return std::nullopt;
    const std::unique_ptr<AVCodecContext, DecoderFreer> decoder(avcodec_alloc_context3(codec));
    // The decoder takes the stream's parameters before it opens, so its channel layout, rate and
    // sample format are set when Feed and the meter are built from them.
    if (!decoder || avcodec_parameters_to_context(decoder.get(), input->streams[stream]->codecpar) < 0
        || avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return std::nullopt;
    // Only the sound is decoded: pictures and subtitles are dropped before they cost anything.
    for (unsigned i = 0; i < input->nb_streams; ++i)
        if (int(i) != stream)
            input->streams[i]->discard = AVDISCARD_ALL;

    LoudnessMeter meter(decoder->ch_layout.nb_channels, decoder->sample_rate);
    Feed feed(*decoder, meter);
    if (!meter.isValid() || !feed.isValid())
        return std::nullopt;
    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    const std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    // A packet the decoder refuses is skipped rather than ending the measurement; each packet is
    // unreferenced so the next read can reuse it.
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            drain(*decoder, *frame, feed);
        av_packet_unref(packet.get());
    }
    // The null packet puts the decoder into draining, so the frames it still holds reach the meter
    // before the level is read.
    avcodec_send_packet(decoder.get(), nullptr);
    drain(*decoder, *frame, feed);
    return meter.level();
}

} // namespace tov
