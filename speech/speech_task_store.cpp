#include "speech/speech_task_store.h"

#include "station/message_log.h"
#include "store/ranged_numbers.h"
#include "store/shared_folder.h"
#include "store/sorted_by_start.h"
#include "store/text_file.h"
#include "store/time_of_day.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace tov {
namespace {

const QString kSectionWord = QStringLiteral("TTS");
const QString kName = QStringLiteral("TTS_Name");
const QString kLineBreak = QStringLiteral("\r\n");

QString sectionName(qsizetype number) { return kSectionWord + QString::number(number); }

const RangedNumber<SpeechTask> kNumberRanges[] = {
    {QLatin1String("TTS_Interval"), &SpeechTask::interval, {0, 1200, 0}},
    {QLatin1String("TTS_Frequency"), &SpeechTask::repeats, {1, 10, 1}},
    {QLatin1String("TTS_BGVolume"), &SpeechTask::musicVolume, {0, 100, 50}},
    {QLatin1String("TTS_Rate"), &SpeechTask::rate, {-7, 4, 0}},
    {QLatin1String("TTS_txtVolume"), &SpeechTask::speechVolume, {1, 100, 100}},
    {QLatin1String("TTS_Delay"), &SpeechTask::maxDelay, {0, 120, 0}},
};

bool isUnnamed(const SpeechTask& task) { return task.name.trimmed().isEmpty(); }

// An old file may lack these two keys; the value the loader assumes is written at once.
void fillMissingDefaults(IniFile& table, const QString& section, SpeechTask& task)
{
    if (task.repeats.text().isEmpty()) {
        task.repeats = QStringLiteral("1");
        table.writeString(section, QStringLiteral("TTS_Frequency"), task.repeats.text());
    }
    if (task.maxDelay.text().isEmpty()) {
        task.maxDelay = QStringLiteral("0");
        table.writeString(section, QStringLiteral("TTS_Delay"), task.maxDelay.text());
    }
}

// The content file holds the text with CR LF line breaks and one at its end.
QString contentFileText(const QString& text)
{
    QString lines = text.trimmed();
    lines.replace(kLineBreak, QStringLiteral("\n")).replace(QLatin1Char('\n'), kLineBreak);
    return lines + kLineBreak;
}

// A line break directly followed by another is dropped, so no empty line remains.
QString withoutEmptyLines(QString text)
{
    text.replace(kLineBreak, QStringLiteral("\n"));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\n' && i + 1 < text.size() && text[i + 1] == u'\n'))
            out.append(text[i]);
    return out;
}

} // namespace

SpeechTaskStore::SpeechTaskStore(const DataFolder& folder, MessageLog& log, QObject* parent)
    : QObject(parent), log_(log), contentFiles_(folder, log)
{
    table_.setPath(folder.file(kFileName));
}

void SpeechTaskStore::load()
{
    tasks_.clear();
    // Defaults filled in, corrections and renumbering: a shared table keeps them in memory.
    const TidyUpInMemory tidyUp;
    // One look for all rows: a fix written to one row leaves the others as they were read.
    auto [sections, stored] = readNumberedTable(table_, kSectionWord, kSpeechTaskKeys);
    // The placeholder section of an empty list is no task and needs no rewrite.
    const bool placeholderOnly = sections.size() == 1 && isUnnamed(stored.first());
    bool numbered = true;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (placeholderOnly)
            break;
        const QString& section = sections[i];
        SpeechTask& task = stored[i];
        if (isUnnamed(task)) {
            numbered = false;
            continue;
        }
        fillMissingDefaults(table_, section, task);
        correctRanges(section, task);
        const qsizetype row = tasks_.size() + 1;
        numbered = numbered && section.compare(sectionName(row), Qt::CaseInsensitive) == 0
            && task.number.text() == QString::number(row);
        tasks_.append(task);
    }
    // Rewritten before the waiting list is built, so each row names the section it now lives in.
    if (!numbered)
        saveAll();
    emit loaded();
}

void SpeechTaskStore::correctRanges(const QString& section, SpeechTask& task)
{
    for (const QString& correction : tov::correctRanges(task, kNumberRanges, table_, section))
        log_.append(log_.stamped(QStringLiteral("播音任务“%1”的").arg(task.name.trimmed()) + correction));
}

bool SpeechTaskStore::saveAll()
{
    tasks_ = sortedByStart(tasks_);
    for (qsizetype i = 0; i < tasks_.size(); ++i)
        tasks_[i].number = QString::number(i + 1);
    if (!tasks_.isEmpty())
        return table_.writeTable(numberedTable(kSectionWord, tasks_, kSpeechTaskKeys));
    SpeechTask placeholder;
    placeholder.number = QStringLiteral("1");
    return table_.writeTable(numberedTable(kSectionWord, QList<SpeechTask>{placeholder}, kSpeechTaskKeys));
}

int SpeechTaskStore::add(const SpeechTask& task, const QString& text)
{
    const QString file = contentFiles_.path(task.name);
    // A task without its text would speak nothing: no text, no task.
    if (file.isEmpty() || !writeGb18030Text(file, contentFileText(text)))
        return 0;
    QStringList sections;
    // The next free number: a hand-made gap must not put the new task over another one.
    int number = table_.sectionNames(sections) + 2;
    while (sections.contains(sectionName(number), Qt::CaseInsensitive))
        ++number;
    writeKeys(number, task);
    return number;
}

bool SpeechTaskStore::change(int index, const QString& oldName, const SpeechTask& task, const QString& text)
{
    const QString file = contentFiles_.path(task.name);
    if (file.isEmpty())
        return false;
    const QString oldFile = contentFiles_.path(oldName);
    // The old task and its text stay as they were when the new text cannot be stored.
    if (!writeGb18030Text(file, contentFileText(withoutEmptyLines(text))))
        return false;
    if (!oldFile.isEmpty() && oldFile != file)
        QFile::remove(oldFile);
    writeKeys(index, task);
    return true;
}

void SpeechTaskStore::remove(int index)
{
    const QString section = sectionName(index);
    const QString name = table_.readString(section, kName);
    table_.removeSection(section);
    if (!name.trimmed().isEmpty()) {
        const QString file = contentFiles_.path(name);
        if (!file.isEmpty())
            QFile::remove(file);
    }
    load();
    saveAll();
    load();
}

void SpeechTaskStore::setSwitch(int index, bool on)
{
    const QString section = sectionName(index);
    if (!table_.readString(section, kName).trimmed().isEmpty())
        table_.writeString(section, QStringLiteral("TTS_Switch"), switchText(on));
    load();
}

SpeechTask SpeechTaskStore::storedTask(int index) const { return readRecord(table_, sectionName(index), kSpeechTaskKeys); }

QString SpeechTaskStore::readContent(const QString& taskName) const
{
    const QString file = contentFiles_.path(taskName);
    if (file.isEmpty())
        return {};
    QString text = readGb18030Text(file, kMaxTextBytes).replace(kLineBreak, QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool SpeechTaskStore::hasContent(const QString& taskName) const
{
    const QString file = contentFiles_.path(taskName);
    return !file.isEmpty() && QFile::exists(file);
}

void SpeechTaskStore::writeKeys(int index, SpeechTask task)
{
    task.number = QString::number(index);
    const QString section = sectionName(index);
    for (const auto& [key, value] : recordEntries(task, kSpeechEditorKeys))
        table_.writeString(section, key, value);
}

} // namespace tov
