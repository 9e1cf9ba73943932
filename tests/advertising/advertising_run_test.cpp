/*
 * Runs the real program with advertising turned on and checks, from its trace, what is seen and
 * heard around a timed task. The test makes a data folder with a red PNG and a blue JPEG, two 60 s
 * tones made by sox, the control and advertising ini files, and a task due 35 s from now. It
 * launches the program offscreen with --trace and reads one JSON event per line for up to 58 s. It
 * then folds those events into a story without consecutive repeats. The checks need advertising
 * pictures and music between the first "advert start" and the task's song, and advertising again
 * after it.
 */
#include "store/ini_file.h"
#include "tests/task_from_now.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// kind is copied out of the object's "kind" value for quick comparison; fields keeps the whole
// event for its other values.
struct TraceLine {
    QString kind;
    QJsonObject fields;
};

// Each call points a fresh IniFile at the path and writes a single key, so every key in the files
// below costs one call.
void write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    tov::IniFile ini;
    ini.setPath(file);
    ini.writeString(section, key, value);
}

// The real program with advertising on: after the start delay its pictures switch in the
// playback window while its music plays; a timed task takes over at its time, and the
// advertising comes back when the task ends.
TEST(AdvertisingRun, advertisingFillsTheGapsAroundATimedTaskInTheRealProgram)
{
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    // Only the file names matter later, since the story compares fileName() results such as
    // "picture 红.png".
    const QString red = data + QStringLiteral("/红.png");
    const QString blue = data + QStringLiteral("/蓝.jpg");
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(red));
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(blue));
    const QString music = data + QStringLiteral("/广告.wav");
    const QString song = data + QStringLiteral("/任务.wav");
    // sox writes a 60 s mono 440 Hz sine at 22050 Hz and -20 dB; a non-zero exit, including sox
    // being absent, stops the test here.
    for (const QString& file : {music, song})
        ASSERT_EQ(QProcess::execute(QStringLiteral("sox"), {"-n", "-r", "22050", "-c", "1", file, "synth", "60", "sine",
                                                            "440", "gain", "-20"}),
                  0);

    const QString control = data + QStringLiteral("/【CONTROL】.ini");
    write(control, QStringLiteral("复选控制"), QStringLiteral("显示图片"), QStringLiteral("1"));
    write(control, QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"), QStringLiteral("10"));
    const QString ad = data + QStringLiteral("/【IMAGE】.ini");
    write(ad, QStringLiteral("设置"), QStringLiteral("图片切换时间"), QStringLiteral("5"));
    write(ad, QStringLiteral("设置"), QStringLiteral("个性音量"), QStringLiteral("40"));
    // The counts must match the numbered keys that follow: two pictures under 0 and 1, one song
    // under 0.
    write(ad, QStringLiteral("图片文件数量"), QStringLiteral("数量"), QStringLiteral("2"));
    write(ad, QStringLiteral("图片"), QStringLiteral("0图片路径"), red);
    write(ad, QStringLiteral("图片"), QStringLiteral("1图片路径"), blue);
    write(ad, QStringLiteral("多媒体文件数量"), QStringLiteral("多媒体数量"), QStringLiteral("1"));
    write(ad, QStringLiteral("歌曲"), QStringLiteral("0歌曲名称"), music);

    // The task runs from 35 s to 45 s after the program starts: advertising starts at 15 s.
    tov::test::writeTaskFromNow(data, 35, 45, song);
    // At 23:58:30 secsTo gives 30, which is under 60, so the test is skipped; after 23:59:00 the
    // value is negative and also skips, because the task's times would not fall on today.
    const QTime now = QTime::currentTime();
    if (now.secsTo(QTime(23, 59, 0)) < 60)
        GTEST_SKIP() << "too close to midnight for a task of today";

    // offscreen lets the program run without a display; the XDG paths keep its config and runtime
    // files inside the temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess station;
    station.setProcessEnvironment(env);
    station.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--data-dir"), data, QStringLiteral("--trace")});
    ASSERT_TRUE(station.waitForStarted());

    QList<TraceLine> lines;
    // 58 s covers the task ending at 45 s plus time for the advertising to return; the loop also
    // ends early if the program exits.
    QDeadlineTimer deadline(58000);
    while (!deadline.hasExpired() && station.state() == QProcess::Running) {
        // The 500 ms wait keeps the deadline checked at least twice a second even when no output
        // arrives.
        station.waitForReadyRead(500);
        while (station.canReadLine()) {
            // A line that is not JSON gives an empty object, so its kind is empty and it is
            // dropped when the story is built.
            const QJsonObject o = QJsonDocument::fromJson(station.readLine()).object();
            lines.append({o.value("kind").toString(), o});
        }
    }
    // The program is ended here whether the loop stopped at the deadline or not.
    station.kill();
    station.waitForFinished();

    QStringList story; // what the audience sees and hears, in order, without repeats
    for (const TraceLine& l : lines) {
        QString step;
        if (l.kind == "advert")
            step = "advert " + l.fields.value("action").toString();
        else if (l.kind == "picture")
            step = "picture " + QFileInfo(l.fields.value("path").toString()).fileName();
        else if (l.kind == "play" && l.fields.value("player").toString() == "wmpPlay")
            step = "play " + QFileInfo(l.fields.value("url").toString()).fileName();
        // A step ending in a space had an empty field (for example "picture " with no path) and is
        // dropped; a picture traced twice in a row is kept once.
        if (!step.isEmpty() && !step.endsWith(' ') && (story.isEmpty() || story.last() != step))
            story << step;
    }
    const QString told = story.join(" | ");
    const qsizetype start = story.indexOf("advert start");
    const qsizetype task = story.indexOf("play 任务.wav");
    ASSERT_GE(start, 0) << told.toStdString();
    ASSERT_GT(task, start) << told.toStdString();
    // Example: for the story advert start | play 广告.wav | picture 红.png | picture 蓝.jpg | play
    // 任务.wav, start is 0, task is 4, and before holds the first four steps.
    const QStringList before = story.mid(start, task - start);
    EXPECT_TRUE(before.contains("play 广告.wav")) << told.toStdString();
    EXPECT_TRUE(before.contains("picture 红.png")) << told.toStdString();
    EXPECT_TRUE(before.contains("picture 蓝.jpg")) << told.toStdString();
    const QStringList after = story.mid(task);
    EXPECT_TRUE(after.contains("advert start")) << told.toStdString();
    // The advertising music must come after the second "advert start", not merely somewhere after
    // the task began.
    EXPECT_TRUE(after.mid(after.indexOf("advert start")).contains("play 广告.wav")) << told.toStdString();
}

} // namespace
