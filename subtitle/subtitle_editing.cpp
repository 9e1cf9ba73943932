/*
 * Applies the subtitle window's actions to the SubtitleStore, asking and informing the operator
 * through Dialogs and emitting changed so the window redraws. editRow_ holds the 0-based row under
 * edit, or -1 for none. settingsDirty_ tells whether settings are unsaved, and status_ holds the
 * status line. Record changes go through the store's append, replace or remove and then the
 * private save, which leaves the edit state and clears the dirty flag only when the store saved.
 */
#include "subtitle/subtitle_editing.h"

#include "platform/dialogs.h"
#include "station/program_info.h"
#include "subtitle/subtitle_store.h"

#include <algorithm>

namespace tov {

SubtitleEditing::SubtitleEditing(SubtitleStore& store, platform::Dialogs& dialogs, QObject* parent)
    : QObject(parent), store_(store), dialogs_(dialogs)
{
}

bool SubtitleEditing::create(const SubtitleRecord& typed)
{
    SubtitleRecord record = typed;
    record.content = SubtitleStore::oneLine(record.content);
    // Compares the normalised content with every stored record. The duplicate question comes
    // before the empty and length checks, so an empty duplicate is asked about before it is
    // refused.
    const bool duplicate = std::any_of(store_.records().cbegin(), store_.records().cend(),
                                       [&](const SubtitleRecord& r) { return r.content == record.content; });
    if (duplicate && !dialogs_.ask(QStringLiteral("提示"), kDuplicateQuestion))
        return false;
    if (record.content.isEmpty()) {
        dialogs_.message(kMessageTitle, kEmptyRefused);
        return false;
    }
    // The editor cannot make what the display would refuse.
    if (!SubtitleStore::contentFits(record.content)) {
        dialogs_.message(kMessageTitle, kTooLongRefused);
        return false;
    }
    store_.appendRecord(record);
    if (!save())
        return false;
    // The status changes only after a successful save.
    setStatus(kCreated);
    return true;
}

void SubtitleEditing::beginEdit(qsizetype row)
{
    // A row outside the list is ignored and no edit state begins.
    if (row < 0 || row >= store_.records().size())
        return;
    editRow_ = row;
    status_ = kEditHint;
    emit changed();
}

bool SubtitleEditing::finishEdit(const SubtitleRecord& typed)
{
    if (!editing())
        return false;
    SubtitleRecord record = typed;
    record.content = SubtitleStore::oneLine(record.content);
    if (!SubtitleStore::contentFits(record.content)) {
        dialogs_.message(kMessageTitle, kTooLongRefused);
        return false;
    }
    if (record.content.isEmpty())
        return false;
    // A record saved with no switch text becomes switched on.
    if (record.enabled.text().isEmpty())
        record.enabled = kSwitchOn;
    const qsizetype row = editRow_;
    editRow_ = -1;
    store_.replaceRecord(row, record);
    if (!save())
        return false;
    // The status counts rows from 1: editing row 0 reports 第1条.
    setStatus(QStringLiteral("已编辑第") + QString::number(row + 1) + QStringLiteral("条字幕，并且已自动按时间排序在列表中"));
    return true;
}

void SubtitleEditing::cancelEdit()
{
    editRow_ = -1;
    status_.clear();
    emit changed();
}

bool SubtitleEditing::remove(qsizetype row)
{
    const QList<SubtitleRecord>& records = store_.records();
    // An out-of-range row is refused, and so is the last remaining subtitle. The question quotes
    // that row's content.
    if (records.size() < 2 || row < 0 || row >= records.size())
        return false;
    const QString question = QStringLiteral("确定要删除“") + records[row].content + QStringLiteral("”这条字幕吗？");
    if (!dialogs_.ask(kDeleteTitle, question) || !store_.removeRecord(row))
        return false;
    // The dirty flag is dropped here just as after a save.
    settingsDirty_ = false;
    emit changed();
    return true;
}

void SubtitleEditing::askToSort()
{
    if (!dialogs_.ask(kSortTitle, kSortQuestion))
        return;
    store_.saveSortedList();
    emit changed();
}

void SubtitleEditing::setStatus(const QString& text)
{
    status_ = text;
    emit changed();
}

void SubtitleEditing::settingsEdited()
{
    settingsDirty_ = true;
    emit changed();
}

bool SubtitleEditing::saveSettings() { return save(); }

// A save leaves the edit state and writes the settings along with the list.
bool SubtitleEditing::save()
{
    // On failure editRow_ and settingsDirty_ stay as they were, but changed still fires.
    if (!store_.save()) {
        emit changed();
        return false;
    }
    editRow_ = -1;
    settingsDirty_ = false;
    emit changed();
    return true;
}

QString SubtitleEditing::typeTop(const QString& typed)
{
    bool ok = false;
    int top = typed.trimmed().toInt(&ok);
    QString shown = typed;
    // A blank box changes nothing and comes back as typed.
    if (typed.trimmed().isEmpty())
        return shown;
    // A non-number or a value outside 0 … kMaxTop becomes 50. "abc" or "-3" sets top 50 and the
    // box shows "50", while " 120 " sets 120 and the box keeps " 120 ".
    if (!ok || top < 0 || top > SubtitleSettings::kMaxTop) {
        dialogs_.message(kMessageTitle, kTopRefused);
        top = 50;
        shown = QStringLiteral("50");
    }
    // The store gets the new top first so the line moves at once. Then settingsEdited marks the
    // window dirty.
    store_.editSettings().top = top;
    store_.settingsEdited();
    settingsEdited();
    return shown;
}

void SubtitleEditing::close()
{
    // On yes the list and settings are saved. On no the store reloads its settings and the flag is
    // cleared. Either way cancelEdit ends the edit state.
    if (settingsDirty_) {
        if (dialogs_.ask(kCloseTitle, kCloseQuestion)) {
            save();
        } else {
            // The display goes on with what was saved; the window shows it again.
            settingsDirty_ = false;
            store_.reloadSettings();
        }
    }
    cancelEdit();
}

} // namespace tov
