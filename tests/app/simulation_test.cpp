/*
 * Tests of the simulation mode, run either in-process through runSimulation with a
 * SimulationRequest and a QBuffer, or as the real program with --simulate, a start and an end time
 * and --data-dir. Either way the output is one JSON object per line, each with a "kind" and a
 * timestamp "t". parseLines turns that output into objects and windowSteps reduces the window
 * events to readable steps. The tests check the timing and order of events, gains taken from real
 * measurements, log lines that reach the trace instead of the folder, a data folder that comes out
 * byte for byte unchanged, and the refusal of bad times.
 */
#include "app/simulation.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QMap>

#include "store/gb18030.h"
#include "store/ini_file.h"

using namespace tov;

namespace {

// Splits the output on '\n' and skips empty pieces, such as the one after the final newline. A
// line that is not valid JSON fails the test but still appends the empty object that QJsonDocument
// gives, so one event stays per line.
QList<QJsonObject> parseLines(const QByteArray& output)
{
    QList<QJsonObject> events;
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        events << doc.object();
    }
    return events;
}

// Keeps only "window" events. mid(11) drops the date part and its separator from "t", the first 11
// characters, so a step reads as "07:59:58.000 frmTips shown".
QStringList windowSteps(const QList<QJsonObject>& events)
{
    QStringList steps;
    for (const QJsonObject& e : events)
        if (e.value("kind").toString() == QLatin1String("window"))
            steps << e.value("t").toString().mid(11) + QLatin1Char(' ') + e.value("name").toString()
                    + (e.value("visible").toBool() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    return steps;
}

// Sixty seconds from 07:59:58. The main windows go hidden 5 s in, at 08:00:03, and the splash
// closes 50 s in, at 08:00:48.
TEST(Simulation, startUpAppearsAsTimedJsonLines)
{
    QTemporaryDir dir;
    SimulationRequest request;
    request.from = QDateTime(QDate(2026, 12, 14), QTime(7, 59, 58));
    request.until = request.from.addSecs(60);
    request.dataDir = dir.path();
    QBuffer out;
    out.open(QIODevice::WriteOnly);

    EXPECT_EQ(runSimulation(request, out), 0);

    const QList<QJsonObject> events = parseLines(out.data());
    // The calendar rules show the splash again when they find a working day.
    EXPECT_EQ(windowSteps(events), (QStringList{"07:59:58.000 frmTips shown", "08:00:03.000 MainForm1 hidden",
                                                "08:00:03.000 TTSAppMain hidden", "08:00:48.000 frmTips hidden"}));
    // Timestamps are compared as strings. This works because they share one fixed-width format, so
    // text order is time order, and equal times are allowed.
    QString previous;
    for (const QJsonObject& e : events) {
        const QString t = e.value("t").toString();
        EXPECT_GE(t, previous) << "events out of time order";
        previous = t;
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a simulation writes nothing into the folder it reads";
}

// Runs the real executable over a 10-second span and checks both the exit code and the trace.
TEST(Simulation, theProgramRunsASimulationFromTheCommandLine)
{
    QTemporaryDir dir;
    {
        QFile control(dir.filePath(QStringLiteral("【CONTROL】.ini")));
        ASSERT_TRUE(control.open(QIODevice::WriteOnly));
        // "[AppRunDelayl]\r\nAppRunDelayVal=30\r\n": a start delay that is noted in the log
        control.write("[AppRunDelayl]\r\nAppRunDelayVal=30\r\n");
    }
    QProcess program;
    // The log line is stamped 08:00:05, five seconds after the 08:00:00 start, the moment the main
    // part loads in the start-up tests.
    program.start(QStringLiteral(TOVPLAYER_EXE),
                  {QStringLiteral("--simulate"), QStringLiteral("2026-12-14 08:00:00"), QStringLiteral("2026-12-14 08:00:10"),
                   QStringLiteral("--data-dir"), dir.path()});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();

    const QList<QJsonObject> events = parseLines(program.readAllStandardOutput());
    // logged is reassigned for every log event, so it ends up telling whether the last log event's
    // text is the expected delay line.
    bool logged = false;
    for (const QJsonObject& e : events)
        if (e.value("kind").toString() == QLatin1String("log"))
            logged = e.value("text").toString() == QStringLiteral("[2026-12-14 08:00:05]启动延时为30秒，请稍等...");
    EXPECT_TRUE(logged);
    // The executable is run here with a real data folder, yet the play log file must still not
    // appear.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("【PLAYLOG】.txt")))) << "the log line stays in the trace";
}

// A plan's gains come from measuring the real files, as a real run's do: a sine at -6 dB and
// one at -30 dB play 12 dB down and up with the option on, and without any gain with it off.
TEST(Simulation, aPlanCarriesTheGainsOfTheRealMeasurements)
{
    // The whole setup runs twice, once with evenLoudness on and once with it off. SCOPED_TRACE
    // labels any failure with the pass it came from.
    for (const bool evening : {true, false}) {
        SCOPED_TRACE(evening ? "on" : "off");
        QTemporaryDir dir;
        QStringList songs;
        // sox writes two 4-second stereo 44.1 kHz sines at -6 dB and -30 dB into the temporary
        // folder. The test fails if sox cannot be run.
        for (const char* level : {"-6", "-30"}) {
            songs << dir.filePath(QStringLiteral("sine%1.wav").arg(QLatin1String(level)));
            ASSERT_EQ(QProcess::execute(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "2", songs.last(), "synth", "4",
                                                                "sine", "997", "gain", QLatin1String(level)}),
                      0);
        }
        // Each call builds a fresh IniFile on the given file and writes a single key, so the calls
        // below can come in any order.
        const auto write = [&dir](const char* file, const QString& section, const QString& key, const QString& value) {
            IniFile ini;
            ini.setPath(dir.filePath(QString::fromUtf8(file)));
            ini.writeString(section, key, value);
        };
        write("【CONTROL】.ini", QStringLiteral("复选控制"), QStringLiteral("显示图片"), QStringLiteral("1"));
        write("【CONTROL】.ini", QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"), QStringLiteral("10"));
        // The only setting that differs between the two passes: "1" turns the loudness option on
        // and "0" turns it off.
        write("【CONTROL】.ini", QStringLiteral("loudness"), QStringLiteral("evenLoudness"), evening ? "1" : "0");
        write("【IMAGE】.ini", QStringLiteral("多媒体文件数量"), QStringLiteral("多媒体数量"), QStringLiteral("2"));
        write("【IMAGE】.ini", QStringLiteral("歌曲"), QStringLiteral("0歌曲名称"), songs[0]);
        write("【IMAGE】.ini", QStringLiteral("歌曲"), QStringLiteral("1歌曲名称"), songs[1]);

        // Forty seconds is the window in which both songs must start at least once after the
        // 10-second start delay.
        QProcess program;
        program.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--simulate"), QStringLiteral("2026-12-14 08:00:00"),
                                                       QStringLiteral("2026-12-14 08:00:40"), QStringLiteral("--data-dir"),
                                                       dir.path()});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
        // Only the first play event per url is kept. Later repeats of a song are ignored, so the
        // gain checked is the one from its first play.
        QMap<QString, QJsonObject> firstPlays;
        for (const QJsonObject& e : parseLines(program.readAllStandardOutput()))
            if (e.value("kind").toString() == QLatin1String("play") && !firstPlays.contains(e.value("url").toString()))
                firstPlays.insert(e.value("url").toString(), e);
        ASSERT_EQ(firstPlays.size(), 2);
        // Both files are brought to the same level: -6 - 12 = -18 dB and -30 + 12 = -18 dB. A
        // tolerance of 0.15 dB allows for measuring error.
        for (const auto& [song, gain] : {std::pair{songs[0], -12.0}, std::pair{songs[1], 12.0}}) {
            const QJsonObject play = firstPlays.value(song);
            // The "gain" key must be present exactly when the option is on. With it off, the play
            // event carries no gain at all.
            ASSERT_EQ(play.contains(QStringLiteral("gain")), evening) << song.toStdString();
            if (evening)
                EXPECT_NEAR(play.value(QStringLiteral("gain")).toDouble(), gain, 0.15) << song.toStdString();
        }
    }
}

// A simulation creates nothing, not even the data folder it was pointed at.
TEST(Simulation, aMissingDataFolderIsNotCreated)
{
    // The missing folder lies two levels below the temporary folder, so creating either level
    // would leave the temporary folder non-empty.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("新站/数据"));
    QProcess program;
    program.start(QStringLiteral(TOVPLAYER_EXE),
                  {QStringLiteral("--simulate"), QStringLiteral("2026-12-14 08:00:00"), QStringLiteral("2026-12-14 08:01:00"),
                   QStringLiteral("--data-dir"), missing});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
    // Output on stdout shows the run went ahead even though the folder it was given does not
    // exist.
    EXPECT_FALSE(program.readAllStandardOutput().isEmpty()) << "the run went on without its folder";
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> folderContent(const QString& path)
{
    // Keyed by entry name, so comparing two maps catches added, removed and changed entries.
    // Folders, and files that cannot be opened, map to "?", so a new subfolder still shows up as a
    // difference.
    QMap<QString, QByteArray> content;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        QFile file(info.filePath());
        content.insert(info.fileName(), info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return content;
}

// Writes the text through gb18030::encode, the encoding these data files are read in.
void putGb18030(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gb18030::encode(text));
}

// Operators simulate the folder of the station they are about to leave: past stop dates, a
// hand-edited count, a value out of range and a broken task file would each make the station
// write; the folder must come out byte for byte as it went in.
TEST(Simulation, theFolderItReadsComesOutUnchanged)
{
    // Each file is built to tempt a write. The holiday list says quantity=1 but lists two dates,
    // the playlist claims 99999 songs but lists one, the speech task has a huge frequency, and the
    // play log already holds a line.
    QTemporaryDir dir;
    putGb18030(dir, QStringLiteral("【DATE】.ini"),
               QStringLiteral("[The number of Date]\r\nquantity=1\r\n[Holiday]\r\n0Date=2026-12-01\r\n1Date=2027-01-01\r\n"));
    putGb18030(dir, QStringLiteral("【SONG】.ini"),
               QStringLiteral("[FileInfo3]\r\nName=早间\r\nTime=08:00:05\r\nDuration=09:00:00\r\nType=60\r\n"
                              "Device=每天\r\nRecurrence=循环\r\nRemind=开\r\n"));
    putGb18030(dir, QStringLiteral("早间.ini"), QStringLiteral("[多媒体文件数量]\r\n数量=99999\r\n[歌曲]\r\n0歌曲名称=/无/a.mp3\r\n"));
    putGb18030(dir, QStringLiteral("【TTS】.ini"),
               QStringLiteral("[TTS1]\r\nTTS_Name=通知\r\nTTS_TimeStart=08:00:30\r\nTTS_TimeEnd=08:00:30\r\n"
                              "TTS_DateStart=2026-01-01\r\nTTS_DateEnd=2027-01-01\r\nTTS_Week=一二三四五六日\r\n"
                              "TTS_Interval=0\r\nTTS_Frequency=1000000\r\nTTS_Switch=开\r\n"));
    putGb18030(dir, QStringLiteral("通知.ini"), QStringLiteral("请注意\r\n"));
    putGb18030(dir, QStringLiteral("【PLAYLOG】.txt"), QStringLiteral("[2026-12-13 08:00:00]旧的一行\r\n"));
    // The snapshot is taken before the run, so the comparison below covers every byte of every
    // entry.
    const QMap<QString, QByteArray> before = folderContent(dir.path());

    SimulationRequest request;
    request.from = QDateTime(QDate(2026, 12, 14), QTime(7, 59, 58));
    // Two minutes, long enough to cover the task at 08:00:05 and the speech task at 08:00:30.
    request.until = request.from.addSecs(120);
    request.dataDir = dir.path();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(runSimulation(request, out), 0);

    EXPECT_EQ(folderContent(dir.path()), before);
    const QByteArray trace = out.data();
    // The folder stayed unchanged even though the run did go on as usual, as its log events show.
    EXPECT_TRUE(trace.contains("\"kind\":\"log\"")) << "the run itself went on as usual";
}

// A task start goes to the play log: a simulation shows the line in its trace and leaves the
// log file in the folder as it was.
TEST(Simulation, aTaskStartIsLoggedInTheTraceAndNotInTheFolder)
{
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("a.mp3"));
    // An empty QString gives a zero-byte a.mp3. Only its path matters here.
    putGb18030(dir, QStringLiteral("a.mp3"), QString());
    putGb18030(dir, QStringLiteral("【SONG】.ini"),
               QStringLiteral("[FileInfo1]\r\nName=早间\r\nTime=08:00:05\r\nDuration=09:00:00\r\nType=60\r\n"
                              "Device=每天\r\nRecurrence=循环\r\nRemind=开\r\nIndex=1\r\nIsSongs=0\r\nSongsCtrlStop=1\r\n"));
    putGb18030(dir, QStringLiteral("早间.ini"), QStringLiteral("[多媒体文件数量]\r\n数量=1\r\n[歌曲]\r\n0歌曲名称=%1\r\n").arg(song));
    putGb18030(dir, QStringLiteral("【PLAYLOG】.txt"), QStringLiteral("[2026-12-13 08:00:00]旧的一行\r\n"));
    const QMap<QString, QByteArray> before = folderContent(dir.path());

    SimulationRequest request;
    request.from = QDateTime(QDate(2026, 12, 14), QTime(7, 59, 58));
    request.until = request.from.addSecs(30);
    request.dataDir = dir.path();
    // Every file gets a 60-second duration, whatever its bytes, so the empty a.mp3 still counts as
    // a song that lasts.
    request.durationOf = [](const QString&) { return 60.0; };
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_EQ(runSimulation(request, out), 0);

    QStringList started;
    for (const QJsonObject& e : parseLines(out.data()))
        if (e.value("kind").toString() == QLatin1String("log") && e.value("text").toString().contains(QStringLiteral("开始播放")))
            started << e.value("text").toString();
    // Exactly one start line is expected. It is stamped 08:00:06, one second after the task's
    // 08:00:05 start time, and it carries the task's time range.
    EXPECT_EQ(started, QStringList{QStringLiteral("[2026-12-14 08:00:06]影音任务“早间”开始播放，时间范围08:00:05-09:00:00")});
    EXPECT_EQ(folderContent(dir.path()), before);
}

// An unparsable start time makes the program end with code 2 and write nothing to stdout.
TEST(Simulation, badTimesAreRefused)
{
    QProcess program;
    program.start(QStringLiteral(TOVPLAYER_EXE),
                  {QStringLiteral("--simulate"), QStringLiteral("tomorrow"), QStringLiteral("2026-12-14 08:00:10")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

} // namespace
