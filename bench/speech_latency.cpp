// Time from speak() to the first sound written by the speech output (mpv's pcm output to a
// file), for a short and a long text, on the real espeak-ng engine.
#include "media/espeak_engine.h"
#include "platform/real_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr qint64 kWaveHeaderBytes = 44;

struct Latency {
    double firstSoundMs = -1;
    double endedMs = -1;
};

// One utterance: when the capture file first grows past its header, and when ended came.
Latency measure(tov::EspeakEngine& engine, const QString& capture, const QString& text)
{
    bool ended = false;
    const auto connection = QObject::connect(&engine, &tov::platform::SpeechEngine::ended, [&] { ended = true; });
    const qint64 before = QFileInfo(capture).size();
    Latency l;
    QElapsedTimer timer;
    timer.start();
    engine.speak(text, tov::platform::SpeechEngine::kDefaultFlags);
    while (!ended && timer.elapsed() < 60'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const qint64 size = QFileInfo(capture).size();
        if (l.firstSoundMs < 0 && size != before && size > kWaveHeaderBytes)
            l.firstSoundMs = timer.nsecsElapsed() / 1e6;
    }
    l.endedMs = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    return l;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    const QString capture = dir.filePath("heard.wav");
    tov::platform::RealClock clock;
    tov::EspeakEngine engine(clock, tov::MpvOptions{"null", "pcm", capture});
    if (!engine.initializationError().isEmpty()) {
        std::fprintf(stderr, "engine: %s\n", qPrintable(engine.initializationError()));
        return 1;
    }
    const QString chime = QStringLiteral("现在是北京时间,10:00整");
    const struct {
        const char* name;
        QString text;
    } texts[] = {{"hour chime (13 chars)", chime}, {"ten chimes (130 chars)", chime.repeated(10)}};
    std::printf("speak() to first sound written, median of %d runs (ao=pcm, faster than real time)\n", kRuns);
    for (const auto& t : texts) {
        std::vector<double> first, ended;
        for (int i = 0; i < kRuns; ++i) {
            const Latency l = measure(engine, capture, t.text);
            first.push_back(l.firstSoundMs);
            ended.push_back(l.endedMs);
        }
        std::printf("  %-24s first sound %7.1f ms   ended %7.1f ms\n", t.name, median(first), median(ended));
    }
    return 0;
}
