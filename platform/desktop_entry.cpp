/*
 * Reads and writes XDG desktop-entry files for autostart. Writing runs from autoStartEntryText,
 * which quotes the command as one Exec argument and then applies the general value escapes, to
 * writeDesktopEntry. Reading runs from readDesktopEntry through parseDesktopEntry to
 * autoStartCommand, which undoes the value escapes and then the Exec quoting. The two layers are
 * undone in the reverse of the order they were applied.
 */
#include "platform/desktop_entry.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace tov::platform {
namespace {

// An Exec argument holding any of these must be double-quoted.
bool needsQuotes(const QString& argument)
{
    // An empty argument also counts as needing quotes, so it is written as "" and kept as one
    // empty argument.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return argument.isEmpty()
        || std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
}

} // namespace

QString quoteExecArgument(const QString& argument)
{
    // Only these four characters get a backslash inside double quotes. All four are reserved, so
    // an unquoted argument never contains them.
    static const QString escapedInQuotes = QStringLiteral("\"`$\\");
    const bool quoted = needsQuotes(argument);
    QString out;
    for (QChar c : argument) {
        // % is doubled whether or not the argument is quoted. For example, /opt/a b%.sh becomes
        // "/opt/a b%%.sh", quoted because of the space.
        if (c == u'%')
            out += QStringLiteral("%%");
        else if (quoted && escapedInQuotes.contains(c))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return quoted ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

QStringList splitExec(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Inside quotes, a backslash takes the next character literally. A backslash that is the
        // last character falls through and is kept as an ordinary character.
        if (inQuotes && c == u'\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == u'"') {
            inQuotes = !inQuotes;
            inArgument = true;
        } else if (!inQuotes && c.isSpace()) {
            // Runs of unquoted whitespace only separate arguments and never produce empty ones.
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    // %% is undone only after splitting, on every argument, so a doubled percent sign inside
    // quotes comes back as one %.
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

QString escapeValue(const QString& value)
{
    QString out;
    for (QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString unescapeValue(const QString& value)
{
    static const QHash<QChar, QChar> escapes = {
        {u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Only the five listed escapes are undone. A backslash before any other character, or at
        // the very end, stays as written.
        if (value[i] == u'\\' && i + 1 < value.size() && escapes.contains(value[i + 1]))
            out += escapes.value(value[++i]);
        else
            out += value[i];
    }
    return out;
}

QHash<QString, QString> parseDesktopEntry(const QByteArray& text)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    // Lines outside [Desktop Entry], comment lines and lines without = are skipped. A key that
    // appears twice keeps its last value because insert replaces.
    for (const QByteArray& bytes : text.split('\n')) {
        // Trimming also drops the \r of files written with Windows line ends.
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(u'[')) {
            // Every group header resets inGroup, so keys under a later group such as an action
            // group are ignored.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || line.startsWith(u'#') || equals < 0)
            continue;
        keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

QByteArray autoStartEntryText(const QString& name, const QString& command)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(escapeValue(name), escapeValue(quoteExecArgument(command)))
        .toUtf8();
}

QString autoStartCommand(const QHash<QString, QString>& keys)
{
    // Desktops skip a hidden or disabled entry, so it starts nothing.
    if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true")
        || keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return {};
    // Exec is unescaped before it is split, and the arguments are joined with single spaces. A
    // quoted "/opt/a b" therefore reads back as /opt/a b, without quotes.
    return splitExec(unescapeValue(keys.value(QStringLiteral("Exec")))).join(u' ');
}

QHash<QString, QString> readDesktopEntry(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? parseDesktopEntry(file.readAll()) : QHash<QString, QString>();
}

bool writeDesktopEntry(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    // QSaveFile writes to a temporary file and replaces the target only on commit. commit returns
    // false when the write failed, and the old file is left as it was.
    return file.commit();
}

} // namespace tov::platform
