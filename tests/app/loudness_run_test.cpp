#include "store/ini_file.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kItemSeconds = 8;
constexpr qint64 kBytesPerSecond = 44100 * 2 * 2; // the capture: 16-bit stereo at 44.1 kHz

bool run(const QString& program, const QStringList& args, QByteArray* errors = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (errors)
        *errors = p.readAllStandardError();
    return ok;
}

// Pink noise: a gain of 4 dB through sox's limiter comes to about -8 LUFS, -19.4 dB to -30.
bool makePinkNoise(const QString& path, const QString& gain, bool limited)
{
    QStringList args{"-n", "-r", "44100", "-c", "2", path, "synth", QString::number(kItemSeconds), "pinknoise", "gain"};
    if (limited)
        args << "-l";
    return run(QStringLiteral("sox"), args << gain);
}

void write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    tov::IniFile ini;
    ini.setPath(file);
    ini.writeString(section, key, value);
}

// Advertising music at its full volume from the start delay on: both files in turn, without
// the fade of a timed task, so that every item is heard at the volume of the last.
void writeFolder(const QString& data, const QStringList& songs, bool evening)
{
    const QString control = data + QStringLiteral("/【CONTROL】.ini");
    write(control, QStringLiteral("复选控制"), QStringLiteral("显示图片"), QStringLiteral("1"));
    write(control, QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"), QStringLiteral("10"));
    write(control, QStringLiteral("loudness"), QStringLiteral("evenLoudness"), evening ? QStringLiteral("1") : QStringLiteral("0"));
    const QString ad = data + QStringLiteral("/【IMAGE】.ini");
    write(ad, QStringLiteral("设置"), QStringLiteral("个性音量"), QStringLiteral("100"));
    write(ad, QStringLiteral("多媒体文件数量"), QStringLiteral("多媒体数量"), QString::number(songs.size()));
    for (int i = 0; i < songs.size(); ++i)
        write(ad, QStringLiteral("歌曲"), QString::number(i) + QStringLiteral("歌曲名称"), songs[i]);
}

struct Measured {
    double lufs = 0;
    double truePeakDb = 0;
};

// ffmpeg's own meter over seconds [from, to) of a file, or of a capture's raw samples.
std::optional<Measured> measure(const QString& file, double from, double to, bool raw)
{
    QStringList args{"-hide_banner", "-nostats"};
    if (raw)
        args << "-f" << "s16le" << "-ar" << "44100" << "-ac" << "2";
    args << "-i" << file << "-af" << QStringLiteral("atrim=%1:%2,ebur128=peak=true").arg(from).arg(to) << "-f"
         << "null" << "-";
    QByteArray report;
    if (!run(QStringLiteral("ffmpeg"), args, &report))
        return std::nullopt;
    const QString text = QString::fromUtf8(report);
    const auto lufs = QRegularExpression(QStringLiteral(R"(\n\s+I:\s+(-?[\d.]+) LUFS)")).match(text);
    const auto peak = QRegularExpression(QStringLiteral(R"(\n\s+Peak:\s+(-?[\d.]+|-inf) dBFS)")).match(text);
    if (!lufs.hasMatch() || !peak.hasMatch())
        return std::nullopt;
    return Measured{lufs.captured(1).toDouble(), peak.captured(1).toDouble()};
}

// The real station, its main player's sound captured, plays a loud and a quiet file in turn.
// Evened, ffmpeg's meter finds both at the target (-18 LUFS) within 1 LU with no peak above -1
// dBTP, and the trace gives each play its gain; without the option they are heard as made,
// about 22 LU apart, and the trace has no gain.
TEST(LoudnessRun, aLoudAndAQuietFileAreHeardAtTheTarget)
{
    QTemporaryDir home;
    const QString loud = home.filePath(QStringLiteral("loud.wav"));
    const QString quiet = home.filePath(QStringLiteral("quiet.wav"));
    ASSERT_TRUE(makePinkNoise(loud, QStringLiteral("4"), true));
    ASSERT_TRUE(makePinkNoise(quiet, QStringLiteral("-19.4"), false));
    const auto loudAsMade = measure(loud, 0, kItemSeconds, false);
    const auto quietAsMade = measure(quiet, 0, kItemSeconds, false);
    ASSERT_TRUE(loudAsMade && quietAsMade);

    for (const bool evening : {true, false}) {
        SCOPED_TRACE(evening ? "evened" : "as made");
        const QString folder = home.filePath(evening ? QStringLiteral("on") : QStringLiteral("off"));
        const QString data = folder + QStringLiteral("/data");
        const QString capture = folder + QStringLiteral("/capture");
        ASSERT_TRUE(QDir().mkpath(data) && QDir().mkpath(capture));
        writeFolder(data, {loud, quiet}, evening);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        env.insert(QStringLiteral("TOVPLAYER_TEST_SOUND_CAPTURE"), capture);
        QProcess station;
        station.setProcessEnvironment(env);
        station.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--data-dir"), data, QStringLiteral("--trace")});
        ASSERT_TRUE(station.waitForStarted());
        const QString played = capture + QStringLiteral("/wmpPlay.raw");
        QDeadlineTimer deadline(60000);
        while (QFileInfo(played).size() < 2 * kItemSeconds * kBytesPerSecond && !deadline.hasExpired())
            QThread::msleep(200);
        station.kill();
        station.waitForFinished();

        QList<QJsonObject> plays;
        for (const QByteArray& line : station.readAllStandardOutput().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value(QStringLiteral("kind")).toString() == QLatin1String("play") && plays.size() < 2)
                plays << event;
        }
        ASSERT_EQ(plays.size(), 2) << "the files were not played";
        for (const QJsonObject& play : plays)
            EXPECT_EQ(play.contains(QStringLiteral("gain")), evening);
        if (evening) {
            EXPECT_NEAR(plays[0].value(QStringLiteral("gain")).toDouble(), -18 - loudAsMade->lufs, 0.3);
            EXPECT_NEAR(plays[1].value(QStringLiteral("gain")).toDouble(), -18 - quietAsMade->lufs, 0.3);
        }

        // The items lie end to end in the capture; the meter keeps away from the joins.
        const double item = kItemSeconds;
        const struct {
            const char* what;
            double from;
            double asMade;
        } items[] = {{"loud", 0.5, loudAsMade->lufs}, {"quiet", item + 0.5, quietAsMade->lufs}};
        for (const auto& i : items) {
            const auto heard = measure(played, i.from, i.from + item - 1, true);
            ASSERT_TRUE(heard.has_value()) << i.what;
            EXPECT_NEAR(heard->lufs, evening ? -18 : i.asMade, 1) << i.what;
        }
        if (evening) {
            const auto whole = measure(played, 0, 2 * item, true);
            ASSERT_TRUE(whole.has_value());
            EXPECT_LE(whole->truePeakDb, -1) << "a peak above -1 dBTP";
        }
    }
}

} // namespace
