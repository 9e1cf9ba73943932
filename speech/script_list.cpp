/*
 * Holds the rows the scripts list shows: a copy of the library's scripts, refreshed on each loaded
 * signal, or a keyword search's result until the next load. Deleting goes through the library,
 * whose reload resets the rows to all scripts.
 */
#include "speech/script_list.h"

#include "platform/dialogs.h"
#include "station/program_info.h"

namespace tov {

ScriptList::ScriptList(const Uses& uses, QObject* parent) : QObject(parent), p_(uses)
{
    connect(&p_.library, &ScriptLibrary::loaded, this, &ScriptList::showLoaded);
    // Fill the rows at once, since the library may have loaded before this connection was made.
    showLoaded();
}

void ScriptList::showLoaded()
{
    rows_ = p_.library.scripts();
    emit changed();
}

const Script* ScriptList::script(int row) const { return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr; }

void ScriptList::showAll() { p_.library.load(); }

void ScriptList::search(const QString& keyword)
{
    if (keyword.isEmpty()) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("关键字不允许为空"));
        return;
    }
    QList<Script> found;
    for (const Script& s : p_.library.scripts())
        if (s.title.toLower().contains(keyword.toLower()))
            found.append(s);
    // With no match, rows_ and the view stay as they were.
    if (found.isEmpty()) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("没有查找到任务"));
        return;
    }
    rows_ = std::move(found);
    emit changed();
}

void ScriptList::deleteScript(int row, const QString& keyword)
{
    if (!p_.dialogs.ask(QStringLiteral("提示"), QStringLiteral("确定要删除吗")))
        return;
    const Script* s = script(row);
    const QString title = s ? s->title : QString();
    // A search that found the row lets its last script go; an empty title holds nothing.
    const bool found = !title.isEmpty() && title.contains(keyword);
    // The keyword is matched with letter case here, unlike search; an empty keyword is contained
    // in any title, so then the last row can go.
    if (rows_.size() <= 1 && !found) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("至少保留一条任务"));
        return;
    }
    // A row that does not exist removes nothing; a removal reloads the library, which resets the
    // rows through loaded.
    if (s)
        p_.library.remove(s->number, s->title);
}

} // namespace tov
