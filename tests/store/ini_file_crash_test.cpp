/*
 * Checks that killing a writer process at random moments leaves the table as one of four whole
 * versions, and that reads made while it writes never see anything else. Versions builds the four
 * expected byte images by running the helper's own sequence once: write tableA, change one key,
 * write tableB, change one key. Each round starts the helper, waits for its first output line,
 * reads the file for a random 0 to 50 ms, kills it, then matches the file against the versions and
 * checks its section count. The seed comes from TOV_CRASH_SEED when set and is printed either way,
 * so a failing run can be repeated.
 */
#include "store/ini_file.h"
#include "tests/store/crash_versions.h"
#include "tests/store/ini_folder.h"

#include <QElapsedTimer>
#include <QProcess>

#include <functional>
#include <iostream>
#include <random>

namespace tov::test {
namespace {

using IniFileCrash = IniFolder;

// Each round starts and kills one helper process, so this count sets both the run time and how
// many kill moments get sampled.
constexpr int kRounds = 40;
// The distribution includes both bounds, so delays run from 0 to 50 ms, and 0 kills the writer as
// soon as it has announced itself.
constexpr int kMaxKillDelayMs = 50;

// Every state the writer can leave, made the way it makes them.
class Versions {
public:
    // The versions are recorded in the order A, A changed, B, B changed, giving indices 0 to 3,
    // which the tally printed at the end of the test relies on.
    Versions(IniFile& ini, const std::function<QByteArray()>& bytes)
    {
        for (const IniTable& table : {crashtest::tableA(), crashtest::tableB()}) {
            EXPECT_TRUE(ini.writeTable(table));
            // The changed version is stored with the table's section count, so the check after
            // each kill expects changeOneKey to leave the number of sections unchanged.
            add(bytes(), table.sections.size());
            EXPECT_TRUE(crashtest::changeOneKey(ini));
            add(bytes(), table.sections.size());
        }
    }

    // The index of the version, or -1 for a torn or foreign file.
    int indexOf(const QByteArray& bytes) const
    {
        // Compares whole byte images, so a partly written file or an empty one (what bytes() gives
        // when the file cannot be opened) matches no entry.
        for (int i = 0; i < versions_.size(); ++i)
            if (versions_[i].bytes == bytes)
                return i;
        return -1;
    }
    // Does no range check: the index must be one that indexOf returned as 0 or more.
    qsizetype sections(int index) const { return versions_[index].sections; }

private:
    struct Version {
        QByteArray bytes;
        qsizetype sections;
    };

    void add(const QByteArray& bytes, qsizetype sections) { versions_.append({bytes, sections}); }
    QList<Version> versions_;
};

// toUInt clears the flag when the variable is unset or not a number, so only a valid value such as
// TOV_CRASH_SEED=123 repeats a run; otherwise random_device picks the seed.
unsigned seedForRun()
{
    bool given = false;
    const unsigned seed = qEnvironmentVariable("TOV_CRASH_SEED").toUInt(&given);
    return given ? seed : std::random_device{}();
}

// Killing the writer at random moments, with readers looking on meanwhile, never shows
// anything but a whole version: saves replace the file in one step.
TEST_F(IniFileCrash, KilledWriterLeavesOneWholeVersion)
{
    IniFile file = ini("tasks.ini");
    // The lambda captures the fixture so the versions are read through the same bytes() helper the
    // test uses later.
    const Versions versions(file, [this] { return bytes("tasks.ini"); });
    const unsigned seed = seedForRun();
    std::cout << "crash test seed " << seed << " (set TOV_CRASH_SEED to repeat)" << std::endl;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, kMaxKillDelayMs);
    QList<int> seen(4, 0);
    int reads = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        // The helper's path comes from the TOV_INI_WRITER macro; the helper prints one line just
        // before it enters its endless write loop.
        writer.start(QStringLiteral(TOV_INI_WRITER), {path("tasks.ini")});
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << writer.errorString().toStdString();
        QElapsedTimer alive;
        alive.start();
        // The delay is drawn once per round in the loop's init; a delay of 0 runs no reads at all.
        for (const int delay = delayMs(random); alive.elapsed() < delay; ++reads)
            ASSERT_GE(versions.indexOf(bytes("tasks.ini")), 0) << "a reader saw a torn file";
        // QProcess::kill ends the process without letting it finish a write, which is the point of
        // the test.
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        // A normal exit would mean the helper returned because a write or key change failed.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer stopped by itself";
        const int version = versions.indexOf(bytes("tasks.ini"));
        ASSERT_GE(version, 0) << "the kill left a torn file";
        QStringList names;
        // sectionNames returns the last index rather than the count, so 2 sections give 1 and the
        // +1 turns it back into a count.
        EXPECT_EQ(file.sectionNames(names) + 1, versions.sections(version));
        ++seen[version];
    }
    // The tally is only printed; the test does not require every version to have been hit.
    std::cout << "versions left by the kills (A, A changed, B, B changed): " << seen[0] << ' ' << seen[1] << ' '
              << seen[2] << ' ' << seen[3] << "; reads while writing: " << reads << std::endl;
}

} // namespace
} // namespace tov::test
