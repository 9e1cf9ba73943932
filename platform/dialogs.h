#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tov::platform {

// A font as the station stores it: styles as flags, colour as red + 256 × green + 65536 × blue.
struct StoredFont {
    QString name;
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int color = 0;
    bool operator==(const StoredFont&) const = default;
};

// The boxes and choosers the operator answers. While one is open the station's timers keep
// running. Filters are Qt filter strings ("声音 (*.mp3);;所有文件 (*.*)"); a chooser opens on
// the second entry of its filter when it has one.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void message(const QString& title, const QString& text) = 0;
    // A message above every other window that closes by itself after closeAfterMs when
    // nobody answers it.
    virtual void notice(const QString& title, const QString& text, int closeAfterMs) = 0;
    // True only when the operator answers yes.
    virtual bool ask(const QString& title, const QString& text) = 0;

    // Empty results mean the operator cancelled.
    virtual QStringList openFiles(const QString& title, const QString& filter, const QString& folder) = 0;
    virtual QString openFile(const QString& title, const QString& filter, const QString& folder) = 0;
    // A file to create or replace; the chooser asks before replacing an existing one.
    virtual QString saveFile(const QString& title, const QString& filter, const QString& folder) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    virtual std::optional<StoredFont> chooseFont(const StoredFont& initial) = 0;
    virtual std::optional<int> chooseColor(int initial) = 0;
};

} // namespace tov::platform
