// Times the INI store on a task file of the station's largest size and prints the figures.
#include "store/ini_file.h"
#include "timing.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

// 2,000 sections of 10 keys make a table of 20,000 entries. The reads and writes below address
// sections by index modulo this count.
constexpr int kSections = 2000;
constexpr int kReads = 20000;
constexpr int kWrites = 200;

const QStringList kKeys = {
    QStringLiteral("名称"), QStringLiteral("时间"), QStringLiteral("时长"), QStringLiteral("类型"),
    QStringLiteral("设备"), QStringLiteral("重复"), QStringLiteral("提醒"), QStringLiteral("序号"),
    QStringLiteral("是否歌曲"), QStringLiteral("歌曲控制停止"),
};

QString sectionName(int i) { return QStringLiteral("定时任务%1").arg(i); }

tov::IniTable taskTable()
{
    tov::IniTable table;
    for (int i = 0; i < kSections; ++i) {
        auto& section = table.addSection(sectionName(i));
        for (const QString& key : kKeys)
            section.entries.append({key, QStringLiteral("D:\\音乐\\节目%1\\%2.mp3").arg(i).arg(key)});
    }
    return table;
}

// Section i mod 2000 with key i mod 10. Because 10 divides 2000, each section s is read ten times,
// always with key s mod 10.
void readKeys(const tov::IniFile& ini)
{
    for (int i = 0; i < kReads; ++i)
        ini.readString(sectionName(i % kSections), kKeys[i % kKeys.size()]);
}

void print(const char* what, double ms) { std::printf("%-58s %9.2f ms\n", what, ms); }

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.ini"));
    const QString loaded = dir.filePath(QStringLiteral("loaded.ini"));
    const tov::IniTable table = taskTable();

    tov::IniFile writer;
    writer.setPath(saved);
    bool savedOk = false;
    // The later steps need the saved file, so a failed save ends the run with status 1.
    print("whole-table save, 2,000 sections x 10 keys", timedMs([&] { savedOk = writer.writeTable(table); }));
    if (!savedOk) {
        std::fputs("the save failed\n", stderr);
        return 1;
    }
    std::printf("%-58s %9lld bytes\n", "file size", static_cast<long long>(QFileInfo(saved).size()));

    // A copy the cache has never seen, so the first read parses it.
    QFile::copy(saved, loaded);
    tov::IniFile ini;
    ini.setPath(loaded);
    // Times the first access alone, before the read loops run on the same object.
    print("first read (load and parse)", timedMs([&] { ini.readWhole(sectionName(0), kKeys[0]); }));
    print("20,000 reads, file just written", timedMs([&] { readKeys(ini); }));
    // The two read runs differ only in this 100 ms pause after the copy.
    QThread::msleep(100);
    print("20,000 reads, file settled", timedMs([&] { readKeys(ini); }));

    QStringList names;
    print("sectionNames", timedMs([&] { ini.sectionNames(names); }));
    int failed = 0;
    // Odd i adds key 新键i and even i replaces an existing key, in section i × 7 mod 2000. For
    // example, i = 3 adds 新键3 to section 21, and i = 4 replaces kKeys[4] in section 28.
    print("200 writeString (100 replaced values, 100 new keys)", timedMs([&] {
              for (int i = 0; i < kWrites; ++i) {
                  const QString key = i % 2 ? QStringLiteral("新键%1").arg(i) : kKeys[i % kKeys.size()];
                  failed += !ini.writeString(sectionName(i * 7 % kSections), key, QString::number(i));
              }
          }));
    // Any failed write makes the exit status 1.
    if (failed)
        std::fprintf(stderr, "%d writes failed\n", failed);
    return failed ? 1 : 0;
}
