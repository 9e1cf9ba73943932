/*
 * Keeps the scripts library: an INI table of numbered sections, each with a title and an index,
 * plus one GB18030 text file per title in the data folder. load rebuilds the list from the table
 * and emits loaded. add and change write the text file before the keys. remove deletes the entry,
 * then renumbers through load, saveAll and load. Every text path goes through textPath, whose
 * empty result means the title is refused, and each refused title is logged once.
 */
#include "speech/script_library.h"

#include "speech/speech_task_store.h"
#include "station/message_log.h"
#include "station/task_file.h"
#include "store/text_file.h"

#include <QFile>
#include <QFileInfo>

namespace tov {
namespace {

const QString kSectionWord = QStringLiteral("Presentation");
const QString kTitle = QStringLiteral("PresentationName");
const QString kNumber = QStringLiteral("PresentationIndex");
const QString kLineBreak = QStringLiteral("\r\n");

// For example, 3 gives "Presentation3".
QString sectionName(qsizetype number) { return kSectionWord + QString::number(number); }

void addSection(IniTable& table, int number, const QString& title, const QString& index)
{
    table.addSection(sectionName(number)).entries = {{kTitle, title}, {kNumber, index}};
}

} // namespace

ScriptLibrary::ScriptLibrary(const DataFolder& folder, MessageLog& log, QObject* parent)
    : QObject(parent), folder_(folder), log_(log)
{
    table_.setPath(folder_.file(kFileName));
}

void ScriptLibrary::load()
{
    scripts_.clear();
    QStringList sections;
    table_.sectionNames(sections);
    // The loop runs to one past the section count so a single gap still reaches the last section,
    // e.g. sections 1, 2 and 4 give a count of 3 and k reaches 4; empty titles, such as the
    // placeholder's, are skipped.
    for (qsizetype k = 1; k <= sections.size() + 1; ++k) {
        const QString title = table_.readWhole(sectionName(k), kTitle);
        if (title.isEmpty())
            continue;
        // The number comes from the index key, not from k; a value that does not parse gives 0.
        scripts_.append({title, table_.readString(sectionName(k), kNumber).toInt(), readText(title)});
    }
    emit loaded();
}

bool ScriptLibrary::saveAll()
{
    IniTable table;
    // Numbers are rewritten 1 to N in list order, so scripts_ and the file agree after the write
    // and any gaps close.
    for (qsizetype i = 0; i < scripts_.size(); ++i) {
        scripts_[i].number = int(i + 1);
        addSection(table, scripts_[i].number, scripts_[i].title, QString::number(i + 1));
    }
    // An empty library still writes section 1 with an empty title and index, which load skips.
    if (scripts_.isEmpty())
        addSection(table, 1, QString(), QString());
    return table_.writeTable(table);
}

bool ScriptLibrary::add(const QString& title, const QString& text)
{
    if (!writeText(title, text))
        return false;
    QStringList sections;
    // The next free number: a hand-made gap must not put the new script over another one.
    table_.sectionNames(sections);
    // With Presentation1 and Presentation3, the count 2 gives 3, which is taken, so the new script
    // goes to 4.
    qsizetype number = sections.size() + 1;
    while (sections.contains(sectionName(number), Qt::CaseInsensitive))
        ++number;
    return table_.writeKeys(sectionName(number), {{kTitle, title}, {kNumber, QString::number(number)}});
}

bool ScriptLibrary::change(int number, const QString& oldTitle, const QString& title, const QString& text)
{
    if (!writeText(title, text))
        return false;
    const QString oldFile = textPath(oldTitle);
    const QString newFile = textPath(title);
    // Both names lead to one file where the folder ignores letter case.
    const bool sameFile = QFileInfo(oldFile).canonicalFilePath() == QFileInfo(newFile).canonicalFilePath();
    // The old file is removed only after the new one was written and only when it is another file;
    // a refused old title gives an empty path and nothing is removed.
    if (!oldFile.isEmpty() && oldFile != newFile && !sameFile)
        QFile::remove(oldFile);
    // The section keeps its number; only its title and index keys are written.
    return table_.writeKeys(sectionName(number), {{kTitle, title}, {kNumber, QString::number(number)}});
}

void ScriptLibrary::remove(int number, const QString& title)
{
    table_.removeSection(sectionName(number));
    const QString file = textPath(title);
    if (!file.isEmpty())
        QFile::remove(file);
    // The first load picks up the removal, saveAll renumbers the rest from 1, and the second load
    // emits loaded with the new numbers.
    load();
    saveAll();
    load();
}

QString ScriptLibrary::textPath(const QString& title) const
{
    const QString name = title.trimmed();
    const QString file = name + QStringLiteral(".txt");
    // A title is accepted only when isTaskFileName allows it and its file is not the play log,
    // compared without letter case.
    if (isTaskFileName(name) && file.compare(DataFolder::kPlayLog, Qt::CaseInsensitive) != 0)
        return folder_.file(file);
    // The set holds the untrimmed title, while the log shows at most 40 characters of the trimmed
    // one.
    if (!refused_.contains(title)) {
        refused_.insert(title);
        log_.append(log_.stamped(QStringLiteral("文稿主题“%1”不能用作文件名，已拒绝读写该文稿的文件").arg(name.left(40))));
    }
    return {};
}

QString ScriptLibrary::readText(const QString& title) const
{
    const QString file = textPath(title);
    if (file.isEmpty())
        return {};
    // CRLF becomes LF, and one trailing newline, the one writeText appends, is dropped.
    QString text = readGb18030Text(file, SpeechTaskStore::kMaxTextBytes).replace(kLineBreak, QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool ScriptLibrary::writeText(const QString& title, const QString& text)
{
    const QString file = textPath(title);
    if (file.isEmpty())
        return false;
    QString lines = text;
    // First CRLF to LF, then every LF to CRLF, so mixed breaks never double a CR: "a\r\nb\nc" is
    // written as "a\r\nb\r\nc\r\n".
    lines.replace(kLineBreak, QStringLiteral("\n")).replace(QLatin1Char('\n'), kLineBreak);
    return writeGb18030Text(file, lines + kLineBreak);
}

} // namespace tov
