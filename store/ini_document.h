#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// A parsed INI file that writes back byte for byte what no change touched; internal to store/.
namespace tov::detail {

// A line keeps its own bytes and line end, so lines a write does not touch stay identical.
struct IniLine {
    QByteArray bytes;
    QByteArray eol;
};

struct IniEntry {
    qsizetype line; // index in the section's lines
    QString value;
};

struct IniSection {
    QString name;
    QString folded;
    QList<IniLine> lines;             // the header first
    QHash<QString, IniEntry> entries; // folded key → its first occurrence
    qsizetype lastKeyLine = 0;        // where the next new key goes after
};

class IniDocument {
public:
    static IniDocument parse(const QByteArray& bytes);

    const QString* value(QStringView section, QStringView key) const;
    // The values of keys already folded by foldName, nullptr where missing: the section is
    // looked up once and no key is folded again.
    QList<const QString*> foldedValues(QStringView section, const QStringList& foldedKeys) const;
    QStringList names() const;
    // The keys of the section's first occurrence, in file order, each once.
    QStringList keys(QStringView section) const;
    QByteArray bytes() const;
    // Whether a line was longer than kMaxLineBytes: its values hold only its start.
    bool linesCut() const { return linesCut_; }

    void set(QStringView section, QStringView key, QStringView value);
    // Removes every section of that name; false when there was none.
    bool remove(QStringView section);

private:
    void append(IniLine line);
    void forEachLine(const std::function<void(const IniLine&)>& visit) const;
    void startSection(const QString& name, IniLine header);
    IniSection& sectionFor(QStringView name);
    QList<IniLine>& lastLines() { return sections_.isEmpty() ? preamble_ : sections_.last().lines; }
    void reindex();

    QList<IniLine> preamble_; // lines before the first section
    QList<IniSection> sections_;
    QHash<QString, qsizetype> index_; // folded name → its first section
    bool linesCut_ = false;
};

} // namespace tov::detail
