#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// XDG desktop-entry files, as the desktop's autostart reads them.
namespace tov::platform {

// One Exec argument: quoted where a launcher would split or expand it, % doubled so it is
// never taken for a field code.
QString quoteExecArgument(const QString& argument);
// Exec split into its arguments, quotes and escapes undone.
QStringList splitExec(const QString& exec);

// The escapes every string value goes through, outside the Exec quoting.
QString escapeValue(const QString& value);
QString unescapeValue(const QString& value);

// The keys of the [Desktop Entry] group; other groups and comments are skipped.
QHash<QString, QString> parseDesktopEntry(const QByteArray& text);
// An entry that runs command, a single program path, at login under the given name.
QByteArray autoStartEntryText(const QString& name, const QString& command);
// The command an autostart entry's keys start; "" when there is none or desktops skip it.
QString autoStartCommand(const QHash<QString, QString>& keys);

// The keys of the file's [Desktop Entry] group; none when it cannot be read.
QHash<QString, QString> readDesktopEntry(const QString& path);
// Written whole or not at all: a half-written entry would start nothing at the next login.
bool writeDesktopEntry(const QString& path, const QByteArray& text);

} // namespace tov::platform
