/*
 * Reads, writes and removes a task's INI file in the data folder, named as the trimmed task name
 * plus ".ini". path refuses names longer than kMaxNameBytes in GB18030 and names that
 * isTaskFileName rejects, and the readers and writers go through it or through the same checks. A
 * read takes one IniSnapshot and gathers the numbered media and picture lists, whose counts may
 * promise more than the file holds. Faults reach the message log once each through tellOnce and
 * said_, and a later read that finds media clears the nothing-to-play mark.
 */
#include "station/task_file.h"

#include "station/message_log.h"
#include "store/gb18030.h"
#include "store/ini_file.h"
#include "store/media_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tov {
namespace {

const QString kCountSection = QStringLiteral("多媒体文件数量");
const QString kMediaCount = QStringLiteral("数量");

// The station's own tables share the folder with the task files.
const QStringList kStationFiles = {
    QStringLiteral("【CONTROL】"), QStringLiteral("【TIMERSET】"), QStringLiteral("【SONG】"),
    QStringLiteral("【DATE】"),    QStringLiteral("【TTS】"),      QStringLiteral("【PRESENTATION】"),
    QStringLiteral("【SCROLL】"),  QStringLiteral("【IMAGE】"),    QStringLiteral("【BGMUSIC】"),
    QStringLiteral("【FILEBAK】"),
};

bool isForbiddenCharacter(QChar c)
{
    // Refuses path separators, the other characters forbidden in Windows file names, and control
    // characters.
    return QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control;
}

} // namespace

bool isTaskFileName(const QString& name)
{
    // "." and ".." would name the folder or its parent. Station tables are matched ignoring case,
    // so 【song】 is refused too.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && std::none_of(name.cbegin(), name.cend(), isForbiddenCharacter)
        && !kStationFiles.contains(name, Qt::CaseInsensitive);
}

namespace {

// The name as a log line can hold it: a control character would break the line.
QString printable(QString name)
{
    // Each control character becomes U+FFFD; every other character passes unchanged.
    std::replace_if(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; },
                    QChar(QChar::ReplacementCharacter));
    return name;
}

// The item numbers below count that the section holds, in number order.
QList<int> listedNumbers(const IniSnapshot& ini, const QString& section, const QString& itemKey, int count)
{
    QList<int> numbers;
    // Keys are matched by their suffix, ignoring letter case.
    for (const QString& key : ini.keyNames(section)) {
        if (!key.endsWith(itemKey, Qt::CaseInsensitive))
            continue;
        bool isNumber = false;
        const int n = key.first(key.size() - itemKey.size()).toInt(&isNumber);
        // The prefix must be a plain decimal in range. For the suffix 歌曲名称 and count 3, "1歌曲名称"
        // gives 1. "01歌曲名称" and "+1歌曲名称" are skipped because their prefix differs from
        // QString::number, and "3歌曲名称" is skipped because 3 is not below the count.
        if (isNumber && n >= 0 && n < count && QString::number(n) == key.first(key.size() - itemKey.size()))
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end());
    // Duplicates are dropped, so each number is read once.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// The count's items. A count beyond the items the file holds reads only those, so a stray
// huge number costs nothing; shortfall then says how many the count promised.
QStringList readList(const IniSnapshot& ini, const QString& countKey, const QString& section, const QString& itemKey,
                     int& shortfall)
{
    const int count = ini.readInt(kCountSection, countKey);
    const QList<int> numbers = listedNumbers(ini, section, itemKey, count);
    // shortfall is the whole promised count, not the difference: count 5 with 3 items found gives
    // 5. A zero or negative count lists nothing and gives no shortfall.
    shortfall = numbers.size() < count ? count : 0;
    QStringList items;
    items.reserve(numbers.size());
    for (const int n : numbers)
        items.append(ini.readWhole(section, QString::number(n) + itemKey));
    return items;
}

void addList(IniTable& table, const QString& section, const QString& itemKey, const QStringList& items)
{
    // An empty list writes no section at all, while the count section still says 0.
    if (items.isEmpty())
        return;
    IniTable::Section& list = table.addSection(section);
    for (qsizetype i = 0; i < items.size(); ++i)
        list.entries.append({QString::number(i) + itemKey, items[i]});
}

// As the old program wrote it key by key: a key of a section already written joins it.
IniTable tableOf(const TaskFile& file)
{
    IniTable table;
    // The counts come first and hold both numbers even when they are 0, so remove below finds a
    // media count in any file written here.
    IniTable::Section& counts = table.addSection(kCountSection);
    counts.entries.append({kMediaCount, QString::number(file.media.size())});
    counts.entries.append({QStringLiteral("图片总数量"), QString::number(file.pictures.size())});
    addList(table, QStringLiteral("歌曲"), QStringLiteral("歌曲名称"), file.media);
    IniTable::Section& insert = table.addSection(QStringLiteral("InsertVideo"));
    insert.entries.append({QStringLiteral("InsertVideoPath"), file.insertVideoPath});
    insert.entries.append({QStringLiteral("PlayInterval"), file.playInterval});
    IniTable::Section& upMove = table.addSection(QStringLiteral("UpMoveSet"));
    upMove.entries.append({QStringLiteral("UpMovePath"), file.upMovePath});
    upMove.entries.append({QStringLiteral("UpMoveSpeed"), file.upMoveSpeed});
    upMove.entries.append({QStringLiteral("UpMoveLoopFrequency"), file.upMoveLoopFrequency});
    addList(table, QStringLiteral("图片"), QStringLiteral("图片路径"), file.pictures);
    table.addSection(QStringLiteral("图片播放模式")).entries.append({QStringLiteral("模式"), file.pictureMode});
    table.addSection(QStringLiteral("时间")).entries.append({QStringLiteral("图片切换时间"), file.switchTime});
    return table;
}

// Whether the folder lists an entry of exactly that name.
bool listed(const QString& file)
{
    const QFileInfo info(file);
    // Lists the folder instead of testing existence and compares names with case. On a folder that
    // ignores case, a name that differs only in case is not found.
    return info.dir().entryList(QDir::Files | QDir::Hidden).contains(info.fileName());
}

} // namespace

TaskFiles::TaskFiles(DataFolder folder, MessageLog& log) : folder_(std::move(folder)), log_(log) {}

QString TaskFiles::path(const QString& taskName) const
{
    const QString name = taskName.trimmed();
    // The limit counts the GB18030 bytes of the trimmed name. The log quotes only the first 40
    // bytes, and the key uses the untrimmed name.
    if (gb18030::encode(name).size() > kMaxNameBytes) {
        tellOnce(QStringLiteral("name:") + taskName, QStringLiteral("任务名称“%1”超过%2字节，已拒绝读写该任务的文件")
                           .arg(printable(gb18030::leftBytes(name, 40).toString()) + QStringLiteral("…"))
                           .arg(kMaxNameBytes));
        return {};
    }
    if (isTaskFileName(name))
        return folder_.file(name + QStringLiteral(".ini"));
    tellOnce(QStringLiteral("name:") + taskName,
             QStringLiteral("任务名称“%1”不能用作任务文件名，已拒绝读写该任务的文件").arg(printable(name)));
    return {};
}

QStringList TaskFiles::mediaOf(const QString& taskName) const
{
    const QString name = taskName.trimmed();
    // Makes the same checks as path but logs nothing. A refused name, or a path that is not a
    // regular file, gives an empty list.
    if (gb18030::encode(name).size() > kMaxNameBytes || !isTaskFileName(name))
        return {};
    const QString file = folder_.file(name + QStringLiteral(".ini"));
    if (!QFileInfo(file).isFile())
        return {};
    IniFile taskFile;
    taskFile.setPath(file);
    int shortfall = 0;
    // Entries are resolved against the data folder through mediaFile, as in readToPlay.
    return resolved(readList(IniSnapshot(taskFile), kMediaCount, QStringLiteral("歌曲"), QStringLiteral("歌曲名称"), shortfall));
}

TaskFile TaskFiles::readToPlay(const QString& taskName) const
{
    // read keeps the entries as stored, and only this call resolves them for playing.
    TaskFile file = read(taskName);
    file.media = resolved(file.media);
    return file;
}

QStringList TaskFiles::resolved(QStringList entries) const
{
    // Takes the list by value and rewrites each entry in place, keeping order and count.
    for (QString& entry : entries)
        entry = mediaFile(folder_, entry);
    return entries;
}

TaskFile TaskFiles::read(const QString& taskName) const
{
    const QString file = path(taskName);
    // An empty path means path refused the name and has already logged it.
    if (file.isEmpty())
        return {};
    const QString name = printable(taskName.trimmed());
    const QString nothingToPlay = QStringLiteral("任务“%1”的文件缺失、为空或无法读取，没有可播放的文件").arg(name);
    // A folder or a FIFO in the file's place: said here once, not also as a refused read.
    if (const QFileInfo info(file); info.exists() && !info.isFile()) {
        tellOnce(file, nothingToPlay);
        return {};
    }
    IniFile taskFile;
    taskFile.setPath(file);
    // One look: the record is read as it was at one moment.
    const IniSnapshot ini(taskFile);
    int mediaShortfall = 0;
    int pictureShortfall = 0;
    // Paths are read whole: a path cut at the store's usual 99 bytes names another file.
    TaskFile read{
        readList(ini, kMediaCount, QStringLiteral("歌曲"), QStringLiteral("歌曲名称"), mediaShortfall),
        readList(ini, QStringLiteral("图片总数量"), QStringLiteral("图片"), QStringLiteral("图片路径"), pictureShortfall),
        ini.readString(QStringLiteral("图片播放模式"), QStringLiteral("模式")),
        ini.readString(QStringLiteral("时间"), QStringLiteral("图片切换时间")),
        ini.readWhole(QStringLiteral("InsertVideo"), QStringLiteral("InsertVideoPath")),
        ini.readString(QStringLiteral("InsertVideo"), QStringLiteral("PlayInterval")),
        ini.readWhole(QStringLiteral("UpMoveSet"), QStringLiteral("UpMovePath")),
        ini.readString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMoveSpeed")),
        ini.readString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMoveLoopFrequency")),
    };
    // The count warning has its own key, the path followed by "#count", so it and the
    // nothing-to-play line are remembered apart. With count 5 and 3 media read, it says 5 listed
    // and 3 present.
    if (mediaShortfall > 0 || pictureShortfall > 0)
        tellOnce(file + QStringLiteral("#count"),
                 QStringLiteral("任务“%1”的文件列出%2个媒体文件、%3张图片，实有%4个、%5张，只读实有的")
                     .arg(name)
                     .arg(std::max<qsizetype>(mediaShortfall, read.media.size()))
                     .arg(std::max<qsizetype>(pictureShortfall, read.pictures.size()))
                     .arg(read.media.size())
                     .arg(read.pictures.size()));
    // A read with media removes the file's key, so a later empty read is logged again. Keys for
    // refused names are never removed.
    if (read.media.isEmpty())
        tellOnce(file, nothingToPlay);
    else
        said_.remove(file);
    return read;
}

void TaskFiles::tellOnce(const QString& what, const QString& text) const
{
    // said_ changes inside const methods, so the member must be mutable. Each key logs once until
    // read removes it.
    if (said_.contains(what))
        return;
    said_.insert(what);
    log_.append(log_.stamped(text));
}
bool TaskFiles::remove(const QString& taskName) const
{
    const QString file = path(taskName);
    if (file.isEmpty())
        return false;
    IniFile ini;
    ini.setPath(file);
    // A file is deleted only if its media count key holds text, so a file of that name without the
    // key stays. A failed deletion returns false.
    return !ini.readWhole(kCountSection, kMediaCount).isEmpty() && QFile::remove(file);
}


bool TaskFiles::write(const QString& taskName, const TaskFile& file) const
{
    const QString target = path(taskName);
    // A refused name returns false without touching any file.
    if (target.isEmpty())
        return false;
    IniFile ini;
    ini.setPath(target);
    return ini.writeTable(tableOf(file));
}

bool TaskFiles::removeRenamed(const QString& oldName, const QString& newName) const
{
    const QString oldFile = path(oldName);
    const QString newFile = path(newName);
    // Having nothing to remove counts as success: a refused old name, the same path, or no old
    // file.
    if (oldFile.isEmpty() || oldFile == newFile || !QFile::exists(oldFile))
        return true;
    // Where letter case is ignored the folder lists one of the two names only: one file.
    if (!listed(oldFile) || !listed(newFile))
        return true;
    // Both exact names are listed, so they are two files and the old one is removed. Renaming
    // "Abc" to "abc" in a folder that ignores case keeps the single file.
    return QFile::remove(oldFile);
}

} // namespace tov
