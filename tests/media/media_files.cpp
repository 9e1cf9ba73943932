/*
 * Builds, once per test run, a set of small media files in a temporary folder by running sox and
 * ffmpeg and by writing seeded pseudo-random bytes, and hands them out through mediaFiles(). Each
 * helper returns an empty string on success or a message on failure. make joins those messages
 * into MediaFiles::problem, so a test can check once that every file is there. The folder and the
 * files are function-local statics, so they are made on the first call only and last until the
 * program ends.
 */
#include "tests/media/media_files.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Waits up to two minutes. A timeout, a crash or a nonzero exit returns the program name with its
// standard error, so the message says which tool failed and why.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return program + QLatin1String(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

QString tone(const QString& path, int channels)
{
    return run(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", QString::number(channels), path, "synth", "2",
                                       "sine", "440", "gain", "-6"});
}

QString video(const QString& path)
{
    return run(QStringLiteral("ffmpeg"),
               {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=44100", "-t", "2", "-ac", "2", "-c:v", "libx264", "-pix_fmt",
                "yuv420p", "-c:a", "aac", path});
}

QString noise(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QLatin1String("cannot write ") + path;
    // A fixed seed gives the same 64 KiB on every run, so a failure with this file can be
    // repeated.
    QRandomGenerator random(20261214); // the same noise every run
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(random.bounded(256));
    f.write(bytes);
    return {};
}

MediaFiles make(const QTemporaryDir& dir)
{
    MediaFiles m{{},
                 dir.filePath("tone.wav"),
                 dir.filePath("mono tone.wav"),
                 dir.filePath("clip.mp4"),
                 dir.filePath("noise.mp3"),
                 dir.filePath("missing.mp3")};
    // The files are still attempted when the folder is invalid, and their own failures are added
    // to the message.
    if (!dir.isValid())
        m.problem = QStringLiteral("no temporary folder");
    // Messages are appended without a separator, so an empty result means every helper succeeded.
    for (const QString& problem :
         {tone(m.stereoWav, 2), tone(m.monoWav, 1), video(m.video), noise(m.randomBytes)})
        m.problem += problem;
    return m;
}

} // namespace

const MediaFiles& mediaFiles()
{
    // dir is declared before files, so it exists when make writes into it.
    static const QTemporaryDir dir;
    static const MediaFiles files = make(dir);
    return files;
}
