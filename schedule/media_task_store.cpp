/*
 * Keeps the media task table in memory in step with its ini file. load reads every numbered
 * section, corrects out-of-range numbers, leaves out unnamed sections and fills defaults. When the
 * numbering is broken or a rewrite is asked for, it sorts by start time and rewrites the whole
 * file, then rebuilds todayList and emits loaded. Each editing call (delete, switch, sample,
 * unnamed-row removal, sort) changes the file first and then calls load, so rows and todayList
 * come from the file as it now stands.
 */
#include "schedule/media_task_store.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "schedule/day_rule.h"
#include "station/program_info.h"
#include "station/message_log.h"
#include "store/ranged_numbers.h"
#include "store/shared_folder.h"
#include "store/sorted_by_start.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace tov {
namespace {

const QString kSectionWord = QStringLiteral("FileInfo");
const QString kName = QStringLiteral("Name");

// For example, 3 gives "FileInfo3".
QString sectionName(qsizetype number) { return kSectionWord + QString::number(number); }

// Whether the section already stands where a rewrite would put it.
bool isNumbered(const QString& section, const MediaTask& stored, qsizetype row)
{
    // Both must hold. The section name matches FileInfo<row> ignoring case, and the Index text is
    // exactly the row's digits: for row 2, "fileinfo2" with Index "2" passes, but Index "02" or no
    // Index at all does not.
    return section.compare(sectionName(row), Qt::CaseInsensitive) == 0 && stored.number.text() == QString::number(row);
}

// The row as the table shows it.
MediaTask withDefaults(MediaTask task, qsizetype row)
{
    // Only empty texts are filled, and only in memory. isNumbered runs on the stored row before
    // this, so a missing Index still counts as broken numbering, and the rewrite that follows
    // stores these defaults.
    if (task.number.text().isEmpty())
        task.number = QString::number(row);
    if (task.endsAfterItems.text().isEmpty())
        task.endsAfterItems = flagText(false);
    if (task.itemLimit.text().isEmpty())
        task.itemLimit = QStringLiteral("1");
    return task;
}

} // namespace

MediaTaskStore::MediaTaskStore(const DataFolder& folder, std::function<bool(const QTime&)> isWorkingTime,
                               const platform::Clock& clock, platform::Dialogs& dialogs, MessageLog& log,
                               QObject* parent)
    : QObject(parent), log_(log), taskFiles_(folder, log), isWorkingTime_(std::move(isWorkingTime)), clock_(clock),
      dialogs_(dialogs)
{
    table_.setPath(folder.file(kFileName));
}

void MediaTaskStore::load(bool rewrite)
{
    rows_.clear();
    // Stays true only while every section is named and stands at its row; one miss makes this load
    // rewrite the file.
    bool numbered = true;
    {
        // Corrections and renumbering nobody asked for: a shared table keeps them in memory.
        const TidyUpInMemory tidyUp;
        auto [sections, tasks] = readNumberedTable(table_, kSectionWord, kMediaTaskKeys);
        for (qsizetype i = 0; i < sections.size(); ++i) {
            const QString& section = sections[i];
            MediaTask& stored = tasks[i];
            if (!stored.name.isEmpty())
                correctRanges(section, stored);
            // An unnamed section never becomes a row and always breaks the numbering, so the
            // rewrite drops it from the file.
            if (stored.name.isEmpty()) {
                numbered = false;
                continue;
            }
            // Rows count named sections only: with FileInfo1, an unnamed FileInfo2 and FileInfo3,
            // the third section becomes row 2.
            const qsizetype row = rows_.size() + 1;
            numbered = numbered && isNumbered(section, stored, row);
            rows_.append(withDefaults(stored, row));
        }
        // This unasked rewrite runs while tidyUp is alive, so it falls under the same in-memory
        // rule as the corrections; a rewrite the caller asked for runs below, after tidyUp is
        // gone.
        if (!rewrite && !numbered)
            saveSorted();
    }
    if (rewrite)
        saveSorted();
    // Built after the rewrite, so each entry's Index names the section it now lives in.
    todayList_ = dueToday();
    emit loaded();
}

bool MediaTaskStore::saveSorted()
{
    // The rows are reordered and renumbered in memory even if the write then fails: starts 10:00
    // and 08:00 become Index 1 = 08:00 and Index 2 = 10:00.
    rows_ = sortedByStart(rows_);
    for (qsizetype i = 0; i < rows_.size(); ++i)
        rows_[i].number = QString::number(i + 1);
    // One write of the whole table: a pause or a write per row held up the one-second ticks.
    return table_.writeTable(numberedTable(kSectionWord, rows_, kMediaTaskKeys));
}

void MediaTaskStore::correctRanges(const QString& section, MediaTask& task)
{
    static const RangedNumber<MediaTask> numbers[] = {
        {QLatin1String("Type"), &MediaTask::volume, {0, 100, 50}},
        {QLatin1String("SongsCtrlStop"), &MediaTask::itemLimit, {1, 12, 1}},
    };
    // The helper is given the table and the section along with the task. Each correction text it
    // returns becomes one log line, prefixed with the task's trimmed name.
    for (const QString& correction : tov::correctRanges(task, numbers, table_, section))
        log_.append(log_.stamped(QStringLiteral("影音任务“%1”的").arg(task.name.trimmed()) + correction));
}

QList<MediaTask> MediaTaskStore::dueToday() const
{
    // The date is read once, so every row is judged against the same day.
    const QDate today = clock_.now().date();
    QList<MediaTask> due;
    std::copy_if(rows_.cbegin(), rows_.cend(), std::back_inserter(due), [&](const MediaTask& task) {
        const QTime start = task.start.value();
        // A start that is not a valid time is dropped here, before isWorkingTime sees it. copy_if
        // keeps row order.
        return task.days.isDueOn(today) && task.enabled.value() && start.isValid()
            && isWorkingTime_(start);
    });
    return due;
}

MediaTask MediaTaskStore::storedTask(int number) const { return readRecord(table_, sectionName(number), kMediaTaskKeys); }

int MediaTaskStore::newTaskNumber() const
{
    QStringList sections;
    // The search begins at sectionNames' result plus two and steps past any FileInfo name already
    // present, ignoring case. For example, if it begins at 4 and FileInfo4 exists, 5 is tried
    // next.
    int number = table_.sectionNames(sections) + 2;
    while (sections.contains(sectionName(number), Qt::CaseInsensitive))
        ++number;
    return number;
}

QList<std::pair<int, MediaTask>> MediaTaskStore::storedTasks() const
{
    QList<std::pair<int, MediaTask>> tasks;
    auto [sections, stored] = readNumberedTable(table_, kSectionWord, kMediaTaskKeys);
    for (qsizetype i = 0; i < sections.size(); ++i)
        if (!stored[i].name.isEmpty())
            tasks.append({sections[i].mid(kSectionWord.size()).toInt(), std::move(stored[i])});
    return tasks;
}

bool MediaTaskStore::writeTask(int number, const MediaTask& task)
{
    return table_.writeKeys(sectionName(number), recordEntries(task, kMediaTaskKeys));
}

bool MediaTaskStore::keepsLastTask()
{
    QStringList sections;
    // The same sectionNames result plus one is compared with 2. Only below 2 does the message show
    // and true come back.
    if (table_.sectionNames(sections) + 1 >= 2)
        return false;
    dialogs_.message(kMessageTitle, QStringLiteral("至少应保留一条任务"));
    return true;
}

bool MediaTaskStore::deleteTask(int index)
{
    if (keepsLastTask())
        return false;
    const QString section = sectionName(index);
    // The name is read whole and before the section goes, because it names the task's own file.
    const QString name = table_.readWhole(section, kName);
    const bool removed = table_.removeSection(section);
    if (removed && !name.isEmpty())
        taskFiles_.remove(name);
    // load runs even when nothing was removed. After a removal it sees the gap (for example
    // FileInfo1 and FileInfo3 left) and rewrites the file as FileInfo1 and FileInfo2.
    load(false);
    return removed;
}

void MediaTaskStore::switchTask(int index, bool on)
{
    const QString section = sectionName(index);
    // Only a section that has a name gets its Remind key written.
    if (!table_.readString(section, kName).isEmpty())
        table_.writeString(section, QStringLiteral("Remind"), switchText(on));
    load(false);
}

void MediaTaskStore::editUnnamedRow(int index)
{
    // rows_ is empty when the last load found no named section.
    if (rows_.isEmpty())
        writeSampleTask();
    else
        removeUnnamedRow(index);
}

void MediaTaskStore::writeSampleTask()
{
    // Never over a task that is there.
    if (!storedTask(1).name.isEmpty())
        return;
    dialogs_.message(kMessageTitle, QStringLiteral("任务标题为空，开始初始化列表内容！"));
    const MediaTask sample{QStringLiteral("服务厅大屏视频演示"), QStringLiteral("9:00:00"), QStringLiteral("17:30:00"),
                           QStringLiteral("50"), QStringLiteral("每天"), QStringLiteral("循环"), QStringLiteral("开"),
                           QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")};
    // Each key goes in its own writeString into FileInfo1; the load below then reads the sample
    // back as row 1.
    for (const auto& [key, value] : recordEntries(sample, kMediaTaskKeys))
        table_.writeString(sectionName(1), key, value);
    load(false);
}

void MediaTaskStore::removeUnnamedRow(int index)
{
    dialogs_.message(kMessageTitle, QStringLiteral("任务标题为空，现在尝试删除该任务！"));
    const QString section = sectionName(index);
    // The row may point at a section that holds a task after all: that one stays.
    if (table_.readString(section, kName).isEmpty())
        table_.removeSection(section);
    load(false);
}

void MediaTaskStore::sortTable()
{
    if (!dialogs_.ask(QStringLiteral("排序提示"), QStringLiteral("是否按开始时间排序及保存列表")))
        return;
    // One load with the rewrite leaves the file sorted and renumbered and the table read from it.
    load(true);
    // The message shows once load returns; load does not report whether the write succeeded.
    dialogs_.message(kMessageTitle, QStringLiteral("保存已完成"));
}

} // namespace tov
