#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace tov {
namespace detail {
class IniDocument;
}

// A whole INI file built in memory and written in one go.
struct IniTable {
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries; // key, value, in file order
    };
    QList<Section> sections;

    Section& addSection(const QString& name)
    {
        sections.append({name, {}});
        return sections.last();
    }
};

// INI access with the semantics of the old profile-file functions: names match without
// regard to letter case, missing files, sections and keys read as "" or 0, writes replace a
// value in place or append the key (and section) at the end, values lose surrounding blanks
// and one pair of enclosing quotes when read. Files are GB18030 text (byte-identical to
// code page 936 for every GBK character) with CR LF line ends; files an editor saved as
// UTF-8 or UTF-16 are read too and written back as GB18030. Only regular files of a bounded
// size are read: anything else reads as empty and is never written over.
//
// Every write replaces the file atomically, so a crash leaves the old or the new file,
// never a torn one. Parsed files are shared by all instances and cached until the file
// changes on disk.
class IniFile {
public:
    void setPath(const QString& path);
    const QString& path() const { return path_; }

    // The value cut to size − 1 bytes of GB18030, never inside a character.
    QString readString(const QString& section, const QString& key, int size = 100) const;
    // The whole values of keys in each of sections, from one look at the file: a table of
    // thousands of rows is read without a file check per key.
    QList<QStringList> readWholes(const QStringList& sections, const QStringList& keys) const;
    // A whole value cut as readString cuts it.
    static QString cutToSize(const QString& whole, int size = 100);
    // The value without a size cut, for paths and texts that must survive whole.
    QString readWhole(const QString& section, const QString& key) const;
    // The leading decimal digits of the value; 0 when there are none or the key is missing.
    int readInt(const QString& section, const QString& key) const;
    bool writeString(const QString& section, const QString& key, const QString& value);
    // Several keys of one section in one write, each as writeString would put it; nothing is
    // written when one of them could not be read back as written.
    bool writeKeys(const QString& section, const QList<QPair<QString, QString>>& entries);
    // Fills names with every section in file order; returns the count minus 1 (−1 for none).
    int sectionNames(QStringList& names) const;
    // The keys of a section in file order, each once.
    QStringList keyNames(const QString& section) const;
    bool removeSection(const QString& section);
    // Replaces the whole file by the table in one write.
    bool writeTable(const IniTable& table);

private:
    friend class IniSnapshot;
    QString path_;
    QString file_; // absolute and clean: the key of the shared cache
};

// One look at an INI file: its reads see the file as it was then, read as IniFile reads it,
// without a check of the file for every key. For reading a whole record at one moment.
class IniSnapshot {
public:
    explicit IniSnapshot(const IniFile& file);

    QString readString(const QString& section, const QString& key, int size = 100) const;
    QString readWhole(const QString& section, const QString& key) const;
    int readInt(const QString& section, const QString& key) const;
    QStringList keyNames(const QString& section) const;

private:
    std::shared_ptr<const detail::IniDocument> doc_;
};

} // namespace tov
