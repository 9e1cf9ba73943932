#pragma once

#include "speech/script_library.h"

#include <QObject>

namespace tov {

namespace platform {
class Dialogs;
}

// What the scripts list (HFGd_Presentation) shows and the commands on its rows. Every load
// of the library shows all scripts; a keyword search shows its view until the next load.
// Row numbers count from 0; an empty list shows no script (the window adds a blank row).
class ScriptList : public QObject {
    Q_OBJECT
public:
    struct Uses {
        ScriptLibrary& library;
        platform::Dialogs& dialogs;
    };

    explicit ScriptList(const Uses& uses, QObject* parent = nullptr);

    const QList<Script>& rows() const { return rows_; }
    // nullptr for the placeholder or a row that does not exist.
    const Script* script(int row) const;

    void showAll(); // 全部
    // 关键字查找: the scripts whose title holds the keyword, letter case ignored; with none
    // the list stays as it was.
    void search(const QString& keyword);
    // 删除, asked first. The last row shown stays unless its title holds the keyword typed.
    void deleteScript(int row, const QString& keyword);

signals:
    void changed();

private:
    void showLoaded();

    Uses p_;
    QList<Script> rows_;
};

} // namespace tov
