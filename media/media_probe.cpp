#include "media/media_probe.h"

#include "media/local_item.h"

#include <QDeadlineTimer>
#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
}

#include <memory>

namespace tov {

namespace {

constexpr int kPatienceMs = 3000;
// Below this, a guess at the format is a guess at noise (the players refuse it too).
constexpr int kLowestTrustedScore = AVPROBE_SCORE_MAX / 4 + 1;

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

int deadlinePassed(void* deadline) { return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0; }

// What to hand to libavformat: a plain path goes through its file protocol, so that a name
// such as "a:b.mp3" is never taken for another protocol.
QByteArray inputName(const QString& path)
{
    if (path.contains(QLatin1String("://")))
        return path.toUtf8();
    return "file:" + QFile::encodeName(path);
}

double secondsOf(const AVFormatContext& input)
{
    if (input.duration != AV_NOPTS_VALUE && input.duration > 0)
        return double(input.duration) / AV_TIME_BASE;
    double longest = 0;
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        const AVStream& s = *input.streams[i];
        if (s.duration != AV_NOPTS_VALUE && s.duration > 0)
            longest = std::max(longest, double(s.duration) * av_q2d(s.time_base));
    }
    return longest;
}

} // namespace

double probeDuration(const QString& path)
{
    // A FIFO or a device would hold the probe in open() for good.
    if (isUnplayableLocalItem(path))
        return kCannotPlay;
    // What the probe cannot read, its answer says: libavformat need not say it on stderr.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    Q_UNUSED(quiet);
    QDeadlineTimer deadline(kPatienceMs);
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened)
        return kCannotPlay;
    opened->interrupt_callback = {&deadlinePassed, &deadline};
    const int openError = avformat_open_input(&opened, inputName(path).constData(), nullptr, nullptr);
    if (openError < 0) // the context is freed on failure
        return openError == AVERROR_EXIT ? 0 : kCannotPlay;
    const Input input(opened);
    if (input->probe_score < kLowestTrustedScore)
        return kCannotPlay;
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return deadline.hasExpired() ? 0 : kCannotPlay;
    if (input->nb_streams == 0)
        return kCannotPlay;
    return secondsOf(*input);
}

} // namespace tov
