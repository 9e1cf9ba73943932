#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tov {
struct IniTable;
}

// The text form of INI lines and names; internal to store/.
namespace tov::detail {

QStringView trimBlanks(QStringView text);
// Letter case is folded; scripts without case (Chinese) stay as they are.
QString foldName(QStringView name);
// A stored value without surrounding blanks and one pair of enclosing quotes.
QString readableValue(QStringView stored);

struct ParsedLine {
    enum Kind { Other, Header, Key } kind = Other;
    QString name;
    QString value;
};

ParsedLine classify(QStringView line);

QString headerText(QStringView section);
QString keyLineText(QStringView key, QStringView value);

// Whether the names and value read back as written.
bool storableSection(QStringView section);
bool storableEntry(QStringView key, QStringView value);
bool storable(const IniTable& table);

// The table as a GB18030 file with CR LF line ends.
QByteArray tableBytes(const IniTable& table);

} // namespace tov::detail
