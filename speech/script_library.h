#pragma once

#include "store/data_folder.h"
#include "store/ini_file.h"

#include <QList>
#include <QObject>
#include <QSet>

namespace tov {

class MessageLog;

// One script of the library: its title, its number (PresentationIndex) and its text.
struct Script {
    QString title;
    int number = 0;
    QString text;

    bool operator==(const Script&) const = default;
};

// The scripts library: 【PRESENTATION】.ini, one section "Presentation<n>" per script, and each
// script's text in the data folder as its title + ".txt". A title that cannot name a file of
// the folder (".." or a station file, say) is refused and logged: no text is read, written or
// removed outside the folder or over a station file.
class ScriptLibrary : public QObject {
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("【PRESENTATION】.ini");

    ScriptLibrary(const DataFolder& folder, MessageLog& log, QObject* parent = nullptr);

    // Reads every named section from 1 to one past the count, with its text.
    void load();
    const QList<Script>& scripts() const { return scripts_; }
    // Replaces the file by the loaded scripts, numbered 1 to N, in one write; an empty
    // library leaves the placeholder section.
    bool saveAll();

    // The text file first, then the keys into the next free section. False when the title is
    // refused or a write failed.
    bool add(const QString& title, const QString& text);
    // The new text file is written before the old one goes, then the keys of the section.
    bool change(int number, const QString& oldTitle, const QString& title, const QString& text);
    // Removes the section and the text file, then leaves the file renumbered.
    void remove(int number, const QString& title);

    // The script's text file; "" when the title is refused.
    QString textPath(const QString& title) const;
    // "" when the file is missing or the title refused; line breaks come back as "\n".
    QString readText(const QString& title) const;

signals:
    void loaded();

private:
    bool writeText(const QString& title, const QString& text);

    DataFolder folder_;
    MessageLog& log_;
    IniFile table_;
    QList<Script> scripts_;
    mutable QSet<QString> refused_; // titles already logged
};

} // namespace tov
