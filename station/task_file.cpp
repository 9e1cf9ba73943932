#include "station/task_file.h"

#include "station/message_log.h"
#include "store/ini_file.h"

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
    return QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control;
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && std::none_of(name.cbegin(), name.cend(), isForbiddenCharacter)
        && !kStationFiles.contains(name, Qt::CaseInsensitive);
}

// The name as a log line can hold it: a control character would break the line.
QString printable(QString name)
{
    std::replace_if(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; },
                    QChar(QChar::ReplacementCharacter));
    return name;
}

QStringList readList(const IniFile& ini, const QString& countKey, const QString& section, const QString& itemKey)
{
    const int count = std::min(ini.readInt(kCountSection, countKey), TaskFiles::kMaxItems);
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(ini.readWhole(section, QString::number(i) + itemKey));
    return items;
}

void addList(IniTable& table, const QString& section, const QString& itemKey, const QStringList& items)
{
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
    return info.dir().entryList(QDir::Files | QDir::Hidden).contains(info.fileName());
}

} // namespace

TaskFiles::TaskFiles(DataFolder folder, MessageLog& log) : folder_(std::move(folder)), log_(log) {}

QString TaskFiles::path(const QString& taskName) const
{
    const QString name = taskName.trimmed();
    if (isPlainFileName(name))
        return folder_.file(name + QStringLiteral(".ini"));
    log_.append(log_.stamped(QStringLiteral("任务名称“%1”不能用作任务文件名，已拒绝读写该任务的文件").arg(printable(name))));
    return {};
}

TaskFile TaskFiles::read(const QString& taskName) const
{
    const QString file = path(taskName);
    if (file.isEmpty())
        return {};
    IniFile ini;
    ini.setPath(file);
    // Paths are read whole: a path cut at the store's usual 99 bytes names another file.
    return {
        readList(ini, kMediaCount, QStringLiteral("歌曲"), QStringLiteral("歌曲名称")),
        readList(ini, QStringLiteral("图片总数量"), QStringLiteral("图片"), QStringLiteral("图片路径")),
        ini.readString(QStringLiteral("图片播放模式"), QStringLiteral("模式")),
        ini.readString(QStringLiteral("时间"), QStringLiteral("图片切换时间")),
        ini.readWhole(QStringLiteral("InsertVideo"), QStringLiteral("InsertVideoPath")),
        ini.readString(QStringLiteral("InsertVideo"), QStringLiteral("PlayInterval")),
        ini.readWhole(QStringLiteral("UpMoveSet"), QStringLiteral("UpMovePath")),
        ini.readString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMoveSpeed")),
        ini.readString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMoveLoopFrequency")),
    };
}

bool TaskFiles::remove(const QString& taskName) const
{
    const QString file = path(taskName);
    if (file.isEmpty())
        return false;
    IniFile ini;
    ini.setPath(file);
    return !ini.readWhole(kCountSection, kMediaCount).isEmpty() && QFile::remove(file);
}


bool TaskFiles::write(const QString& taskName, const TaskFile& file) const
{
    const QString target = path(taskName);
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
    if (oldFile.isEmpty() || oldFile == newFile || !QFile::exists(oldFile))
        return true;
    // Where letter case is ignored the folder lists one of the two names only: one file.
    if (!listed(oldFile) || !listed(newFile))
        return true;
    return QFile::remove(oldFile);
}

} // namespace tov
