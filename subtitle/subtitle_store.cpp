/*
 * Keeps the subtitle records and settings in memory between loads and saves. load reads the
 * numbered Scroll sections, fills missing fields, drops records without content, then reads the
 * settings. Edits change only the list in memory. save checks the MOVE/JUMP pair, writes the mode
 * keys, sorts in timed mode, rewrites the whole table and emits saved. activeList filters by the
 * master switch and each record's own switch.
 */
#include "subtitle/subtitle_store.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "station/main_options.h"
#include "station/program_info.h"
#include "store/gb18030.h"

#include <algorithm>
#include <climits>

namespace tov {
namespace {

const QString kSectionWord = QStringLiteral("Scroll");
const QString kEndOfTime = QStringLiteral("2099-12-31");

int startKey(const SubtitleRecord& record)
{
    // Whole seconds since midnight, so 08:30:00.500 gives 30600; an invalid start gives INT_MAX
    // and sorts last.
    const QTime start = record.start.value();
    return start.isValid() ? start.msecsSinceStartOfDay() / 1000 : INT_MAX;
}

} // namespace

SubtitleStore::SubtitleStore(platform::Clock& clock, platform::Dialogs& dialogs, MainOptions& options,
                             const QString& scrollFile, const QString& controlFile, QObject* parent)
    : QObject(parent), clock_(clock), dialogs_(dialogs), options_(options)
{
    table_.setPath(scrollFile);
    control_.setPath(controlFile);
}

void SubtitleStore::load()
{
    records_.clear();
    for (const SubtitleRecord& stored : readNumberedTable(table_, kSectionWord, kSubtitleKeys).records) {
        const SubtitleRecord record = withDefaults(stored);
        // A record with empty content is skipped, so rows after it no longer match their section
        // numbers.
        if (!record.content.isEmpty())
            records_.append(record);
    }
    settings_.read(control_);
    emit loaded();
    emit settingsChanged();
}

SubtitleRecord SubtitleStore::withDefaults(SubtitleRecord record) const
{
    if (record.firstDate.isEmpty())
        record.firstDate = clock_.now().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (record.lastDate.isEmpty())
        record.lastDate = kEndOfTime;
    if (record.weekdays.isEmpty())
        record.weekdays = kFullWeek;
    if (record.enabled.text().isEmpty())
        record.enabled = kSwitchOn;
    return record;
}

void SubtitleStore::reloadSettings()
{
    // Reset first because read keeps current values for missing keys; without it unsaved edits
    // would survive the reload.
    settings_ = SubtitleSettings();
    settings_.read(control_);
    emit settingsChanged();
}

bool SubtitleStore::save()
{
    // Refused before any write, so neither the options file nor the table changes.
    if (!settings_.pairValid()) {
        dialogs_.message(kMessageTitle, kPairRefused);
        return false;
    }
    settings_.writeMode(control_);
    // Other modes keep the list in the order the operator arranged it.
    if (settings_.mode == SubtitleSettings::Timed)
        sortByStart();
    writeTable();
    emit saved();
    return true;
}

bool SubtitleStore::saveFont(const std::optional<platform::StoredFont>& chosen)
{
    if (chosen) {
        // The font keys are written before save runs, so they stay written even when save then
        // refuses the pair.
        settings_.font = *chosen;
        settings_.writeFont(control_);
        emit settingsChanged();
    }
    return save();
}

bool SubtitleStore::removeRecord(qsizetype row)
{
    // With fewer than two records nothing is removed, so this call never empties the list; an
    // out-of-range row also returns false without saving.
    if (records_.size() < 2 || row < 0 || row >= records_.size())
        return false;
    records_.removeAt(row);
    return save();
}

void SubtitleStore::appendRecord(const SubtitleRecord& record) { records_.append(record); }

void SubtitleStore::replaceRecord(qsizetype row, const SubtitleRecord& record)
{
    // An out-of-range row is ignored; nothing is saved here either way.
    if (row >= 0 && row < records_.size())
        records_[row] = record;
}

void SubtitleStore::sortByStart()
{
    // Stable, so two subtitles both starting at 09:00 keep their current order.
    std::stable_sort(records_.begin(), records_.end(),
                     [](const SubtitleRecord& a, const SubtitleRecord& b) { return startKey(a) < startKey(b); });
}

void SubtitleStore::saveSortedList()
{
    sortByStart();
    writeTable();
    emit sorted();
}

// The whole table in one write: a crash leaves the old table or the new one.
void SubtitleStore::writeTable()
{
    table_.writeTable(numberedTable(kSectionWord, records_, kSubtitleKeys));
}

bool SubtitleStore::switchedOn() const { return options_.isOn(kSwitchKey); }

QList<SubtitleRecord> SubtitleStore::activeList() const
{
    QList<SubtitleRecord> active;
    // With the master switch off the list is empty whatever each record's switch says.
    if (!switchedOn())
        return active;
    for (const SubtitleRecord& record : records_)
        if (record.enabled.value())
            active.append(record);
    return active;
}

bool SubtitleStore::contentFits(const QString& content)
{
    // Counts bytes in GB18030, strictly below 256: 255 bytes fit, but 128 common Chinese
    // characters at two bytes each make 256 and are refused.
    return gb18030::encode(content).size() < kContentLimitBytes;
}

QString SubtitleStore::oneLine(QString content)
{
    // CRLF is replaced first so it becomes one space, not two; "a\r\nb" gives "a b".
    content.replace(QLatin1String("\r\n"), QLatin1String(" "));
    content.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return content;
}

} // namespace tov
