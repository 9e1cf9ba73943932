/*
 * Keeps the rows the task table shows and runs the table's commands through the task store. rows_
 * is a copy of the store's tasks, refreshed at construction and on every loaded signal.
 * findByDates replaces it with a filtered view that lasts until the next load. Commands ask the
 * operator through dialogs and address a task by its stored section number rather than by its row.
 * The store then reloads, which refreshes rows_.
 */
#include "speech/speech_task_rows.h"

#include "platform/dialogs.h"
#include "speech/speech_task_store.h"
#include "station/program_info.h"

namespace tov {
namespace {

QDate storedDate(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")); }

} // namespace

SpeechTaskRows::SpeechTaskRows(const Uses& uses, QObject* parent) : QObject(parent), p_(uses)
{
    connect(&p_.store, &SpeechTaskStore::loaded, this, &SpeechTaskRows::showLoaded);
    showLoaded();
}

void SpeechTaskRows::showLoaded()
{
    rows_ = p_.store.tasks();
    emit changed();
}

const SpeechTask* SpeechTaskRows::task(int row) const
{
    return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

void SpeechTaskRows::showAll() { p_.store.load(); }

void SpeechTaskRows::sort()
{
    if (!p_.dialogs.ask(QStringLiteral("提示"), QStringLiteral("是否按开始时间排序及保存列表")))
        return;
    // The load before saveAll makes the sort work on the current file. saveAll sorts by start time
    // and renumbers the sections, and the second load shows the new order.
    p_.store.load();
    p_.store.saveAll();
    p_.store.load();
    p_.dialogs.message(kMessageTitle, QStringLiteral("保存已完成"));
}

void SpeechTaskRows::switchTask(int row)
{
    const SpeechTask* t = task(row);
    if (!t)
        return;
    // The command always asks for the opposite of the task's current switch value.
    const bool on = !t->enabled.value();
    const bool yes = on ? p_.dialogs.ask(QStringLiteral("开启提示"), QStringLiteral("确定要开启该任务吗"))
                        : p_.dialogs.ask(QStringLiteral("关闭提示"), QStringLiteral("确定要关闭该任务吗"));
    if (yes)
        p_.store.setSwitch(t->number.value(), on);
}

void SpeechTaskRows::deleteTask(int row)
{
    const SpeechTask* t = task(row);
    const QString name = t ? t->name : QString();
    if (!p_.dialogs.ask(QStringLiteral("删除提示"), QStringLiteral("确定要删除“") + name + QStringLiteral("”这个任务吗 ")))
        return;
    // The question comes first, so the operator is asked even about a missing row and only then
    // told that one task must remain.
    if (rows_.isEmpty() || !t) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("至少保留一条任务"));
        return;
    }
    p_.store.remove(t->number.value());
}

void SpeechTaskRows::findByDates(const QDate& first, const QDate& second)
{
    if (first > second) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("开始日期不能大于结束日期"));
        return;
    }
    QList<SpeechTask> shown;
    for (const SpeechTask& t : p_.store.tasks()) {
        const QDate from = storedDate(t.firstDate);
        const QDate to = storedDate(t.lastDate);
        // A task is shown only when its dates cover the whole period, so one that overlaps only
        // part of it is left out. Tasks whose dates do not read as yyyy-MM-dd are never shown.
        if (from.isValid() && to.isValid() && from <= first && to >= second)
            shown.append(t);
    }
    if (shown.isEmpty())
        return;
    rows_ = std::move(shown);
    emit changed();
}

} // namespace tov
