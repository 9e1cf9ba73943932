/*
 * Reads and writes the advertising INI file as an AdvertisingSettings, and supplies leadingNumber,
 * the number parser the window's boxes use. read fills the fields in a fixed order through small
 * helpers, each of which leaves its field unchanged when the key is missing or unusable. The two
 * lists are the exception: readList rebuilds them from the numbered keys actually present and
 * reports a count that disagrees. write builds a whole IniTable from the settings and hands it to
 * IniFile::writeTable in one call, so the sections come out in the order of the addSection calls.
 */
#include "advertising/advertising_file.h"

#include "advertising/path_check.h"
#include "store/data_folder.h"
#include "store/ini_file.h"
#include "store/regular_file.h"

#include <QFileInfo>

#include <algorithm>

namespace tov {
namespace advertising_file {
namespace {

const QString kInsertVideo = QStringLiteral("InsertVideo");
const QString kUpMove = QStringLiteral("UpMoveSet");
const QString kSettings = QStringLiteral("设置");
const QString kPictureCount = QStringLiteral("图片文件数量");
const QString kPictures = QStringLiteral("图片");
const QString kMusicCount = QStringLiteral("多媒体文件数量");
const QString kMusic = QStringLiteral("歌曲");
const QString kPictureKey = QStringLiteral("图片路径");
const QString kMusicKey = QStringLiteral("歌曲名称");
// Used as the read size for the two path keys in place of readBox's default of 100, which serves
// the short boxes.
constexpr int kPathBytes = 1000;

// A missing or empty key leaves the box as it was.
void readBox(const IniFile& ini, const QString& section, const QString& key, QString& box, int bytes = 100)
{
    const QString value = ini.readString(section, key, bytes);
    if (!value.isEmpty())
        box = value;
}

// A number box reads the number the text begins with (other text gives "0"); a missing or
// empty key leaves the box as it was, so a fresh station saves the values its window shows.
void readNumber(const IniFile& ini, const QString& key, QString& box)
{
    // Example: a value of "  75%" gives leadingNumber 75, so the box becomes "75"; "abc" is not
    // empty and sets the box to "0".
    const QString value = ini.readString(kSettings, key);
    if (!value.isEmpty())
        box = QString::number(leadingNumber(value));
}

// The option with that index, when the text is one of the indexes.
void readOption(const IniFile& ini, const QString& key, int optionCount, int& option)
{
    bool ok = false;
    const int index = ini.readString(kSettings, key).trimmed().toInt(&ok);
    // Example: "2" with optionCount 2 fails the bound check and keeps the current option, and text
    // that toInt cannot parse keeps it too.
    if (ok && index >= 0 && index < optionCount)
        option = index;
}

void readFlag(const IniFile& ini, const QString& key, bool& flag)
{
    bool ok = false;
    const int value = ini.readString(kSettings, key).trimmed().toInt(&ok);
    // Any nonzero integer, such as "-1" or "2", turns the flag on; text that is not an integer
    // leaves it as it was.
    if (ok)
        flag = value != 0;
}

// The number of entries the section lists: one past the highest "<number><key>".
int listedEntries(const IniFile& ini, const QString& section, const QString& key)
{
    int listed = 0;
    // Example: with key "X", the keys "0X", "3X" and "abcX" give 4, because 3 is the highest
    // index. Gaps are not checked, so readList still reads indexes 1 and 2.
    for (const QString& name : ini.keyNames(section)) {
        if (!name.endsWith(key, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        // first() strips the key suffix. toInt accepts a sign, as in "+1X", so the first character
        // is also required to be a digit.
        const int index = name.first(name.size() - key.size()).toInt(&ok);
        // Indexes at or above kMaxEntries are ignored, which caps the result at 10000.
        if (ok && index >= 0 && index < kMaxEntries && name.at(0).isDigit())
            listed = std::max(listed, index + 1);
    }
    return listed;
}

// The entries listed, whatever the count says: a count left behind by a hand edit must not
// hide a day's pictures or music. Entries are read whole: a long path cut short would be
// lost at the next save.
QStringList readList(const IniFile& ini, const QString& countSection, const QString& countKey, const QString& section,
                     const QString& key)
{
    const int listed = listedEntries(ini, section, key);
    const QString count = ini.readString(countSection, countKey).trimmed();
    // The count is only compared, never used. With keys 0 to 2 present, "3" passes; "5" is
    // reported and the three entries are still read. An empty count is accepted only when no entry
    // is listed.
    if (count != QString::number(listed) && !(count.isEmpty() && listed == 0))
        reportFileFault(ini.path(), FileRead::CountMismatch);
    QStringList entries;
    for (int i = 0; i < listed; ++i)
        entries.append(ini.readWhole(section, QString::number(i) + key));
    return entries;
}

// A switch time outside what the window offers is put to the nearest end of it.
void readSwitchSeconds(const IniFile& ini, const QString& key, QString& box)
{
    const QString value = ini.readString(kSettings, key);
    if (value.isEmpty())
        return;
    // Example: "90 s" reads 90, is clamped to 60 and reported; "abc" reads 0, is clamped to 5 and
    // is also reported.
    const int seconds = leadingNumber(value);
    const int kept = std::clamp(seconds, kMinSwitchSeconds, kMaxSwitchSeconds);
    if (kept != seconds)
        reportFileFault(ini.path(), FileRead::OutOfRange);
    box = QString::number(kept);
}

void addList(IniTable& table, const QString& countSection, const QString& countKey, const QString& section,
             const QString& key, const QStringList& entries)
{
    // The count is written even for an empty list, but the entry section is left out. readList
    // reads that back as an empty list with no mismatch, since "0" equals the listed count of
    // zero.
    table.addSection(countSection).entries.append({countKey, QString::number(entries.size())});
    if (entries.isEmpty())
        return;
    IniTable::Section& list = table.addSection(section);
    for (int i = 0; i < entries.size(); ++i)
        list.entries.append({QString::number(i) + key, entries[i]});
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

void read(const QString& path, AdvertisingSettings& s)
{
    IniFile ini;
    ini.setPath(path);
    readBox(ini, kInsertVideo, QStringLiteral("InsertVideoPath"), s.insertVideoPath, kPathBytes);
    readBox(ini, kInsertVideo, QStringLiteral("PlayInterval"), s.insertMinutes);
    readBox(ini, kUpMove, QStringLiteral("UpMovePath"), s.upMovePath, kPathBytes);
    readBox(ini, kUpMove, QStringLiteral("UpMoveSpeed"), s.upMoveSpeed);
    readBox(ini, kUpMove, QStringLiteral("UpMoveLoopFrequency"), s.upMoveRuns);
    // Picture entries pass through keepExistingEntries with the file's own folder here; the music
    // list is kept as listed and is filtered later by the store's checkMusicPaths.
    const DataFolder folder(QFileInfo(path).absolutePath());
    s.pictures =
        keepExistingEntries(readList(ini, kPictureCount, QStringLiteral("数量"), kPictures, kPictureKey), folder);
    // The picture mode offers two options and the music mode three, so an index beyond either
    // range keeps the current choice.
    readOption(ini, QStringLiteral("图片播放模式"), 2, s.pictureMode);
    readNumber(ini, QStringLiteral("个性音量"), s.volume);
    readSwitchSeconds(ini, QStringLiteral("图片切换时间"), s.switchSeconds);
    s.music = readList(ini, kMusicCount, QStringLiteral("多媒体数量"), kMusic, kMusicKey);
    readOption(ini, QStringLiteral("音乐模式"), 3, s.musicMode);
    readFlag(ini, QStringLiteral("播放音乐"), s.playMusic);
    readFlag(ini, QStringLiteral("停播日期音乐静音"), s.muteOnStopDays);
}

bool write(const QString& path, const AdvertisingSettings& s)
{
    // Values are written exactly as the window holds them, with none of the range handling read
    // applies. AdvertisingStore::save checks the switch time and the volume before it calls this.
    IniTable table;
    table.addSection(kInsertVideo).entries = {{QStringLiteral("InsertVideoPath"), s.insertVideoPath},
                                              {QStringLiteral("PlayInterval"), s.insertMinutes}};
    table.addSection(kUpMove).entries = {{QStringLiteral("UpMovePath"), s.upMovePath},
                                         {QStringLiteral("UpMoveSpeed"), s.upMoveSpeed},
                                         {QStringLiteral("UpMoveLoopFrequency"), s.upMoveRuns}};
    table.addSection(kSettings).entries = {{QStringLiteral("个性音量"), s.volume},
                                           {QStringLiteral("图片播放模式"), QString::number(s.pictureMode)},
                                           {QStringLiteral("图片切换时间"), s.switchSeconds},
                                           {QStringLiteral("音乐模式"), QString::number(s.musicMode)},
                                           {QStringLiteral("播放音乐"), flagText(s.playMusic)},
                                           {QStringLiteral("停播日期音乐静音"), flagText(s.muteOnStopDays)}};
    addList(table, kPictureCount, QStringLiteral("数量"), kPictures, kPictureKey, s.pictures);
    addList(table, kMusicCount, QStringLiteral("多媒体数量"), kMusic, kMusicKey, s.music);
    IniFile ini;
    ini.setPath(path);
    return ini.writeTable(table);
}

} // namespace advertising_file

// Example: " -12abc" trims, notes the sign, skips it and reads 12, giving -12; "", "+" and "x5"
// all give 0.
int leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    const bool negative = i < t.size() && t[i] == QLatin1Char('-');
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    long long value = 0;
    // Only ASCII digits count here; isDigit alone would also accept digits of other scripts.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        value = std::min<long long>(value * 10 + t[i].digitValue(), 1'000'000'000);
    return int(negative ? -value : value);
}

} // namespace tov
