// Time from speak() to the first sound written by the speech output (mpv's pcm output to a
// file), for a short and a long text, on the real espeak-ng engine; the espeak-ng command
// line writing the same text to its standard output is the reference, and the peak memory
// after each length shows whether it grows with the text.
#include "media/espeak_engine.h"
#include "media/spoken_chinese.h"
#include "platform/real_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

// The command line writing the same sound to a pipe: when its first sample arrives.
double commandLineFirstSampleMs(const QString& voice, const QString& text)
{
    QProcess espeak;
    QElapsedTimer timer;
    timer.start();
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("--stdout"), QStringLiteral("-v"), voice, text});
    qint64 received = 0;
    double firstMs = -1;
    while (espeak.state() != QProcess::NotRunning || espeak.bytesAvailable() > 0) {
        espeak.waitForReadyRead(5);
        received += espeak.readAll().size();
        if (firstMs < 0 && received > kWaveHeaderBytes)
            firstMs = timer.nsecsElapsed() / 1e6;
        if (timer.elapsed() > 60'000)
            break;
    }
    espeak.waitForFinished();
    return firstMs;
}

qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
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
    tov::MpvOptions options;
    options.ao = QStringLiteral("pcm");
    options.aoPcmFile = capture;
    tov::EspeakEngine engine(clock, options);
    if (!engine.initializationError().isEmpty()) {
        std::fprintf(stderr, "engine: %s\n", qPrintable(engine.initializationError()));
        return 1;
    }
    const QString chime = QStringLiteral("现在是北京时间,10:00整");
    const struct {
        const char* name;
        QString text;
    } texts[] = {{"13 characters", chime}, {"1,300 characters", chime.repeated(100)}};
    std::printf("speak() to first sound written, median of %d runs (ao=pcm, faster than real time);\n"
                "reference: espeak-ng --stdout with the same text, first sample on the pipe\n", kRuns);
    for (const auto& t : texts) {
        std::vector<double> first, ended, reference;
        for (int i = 0; i < kRuns; ++i) {
            const Latency l = measure(engine, capture, t.text);
            first.push_back(l.firstSoundMs);
            ended.push_back(l.endedMs);
            reference.push_back(commandLineFirstSampleMs(engine.voice(), tov::spokenChinese(t.text).text));
        }
        const double station = median(first), cli = median(reference);
        std::printf("  %-18s first sound %7.1f ms   espeak-ng %7.1f ms   ratio %5.2f   ended %8.1f ms   peak memory %lld kB\n",
                    t.name, station, cli, cli > 0 ? station / cli : 0.0, median(ended),
                    static_cast<long long>(peakMemoryKb()));
    }
    return 0;
}
