// The INI reader and writer on random bytes: a file parsed and written back unchanged gives
// its bytes again; after one key is set, read as the station reads its files, every other
// value of the file reads as it did and the key reads as set.
#include "store/ini_document.h"
#include "store/ini_syntax.h"
#include "store/text_encoding.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>
#include <QString>

#include <cstdlib>

using tov::detail::IniDocument;

namespace {

// Every readable value: first section of a name, first key of a name, as the store finds them.
QHash<QString, QString> valuesOf(const IniDocument& doc)
{
    QHash<QString, QString> values;
    for (const QString& section : doc.names()) {
        for (const QString& key : doc.keys(section)) {
            const QString* value = doc.value(section, key);
            values.insert(tov::detail::foldName(section) + QChar(0) + tov::detail::foldName(key), value ? *value : QStringLiteral("<none>"));
        }
    }
    return values;
}

QString textFrom(FuzzedDataProvider& data)
{
    const std::string bytes = data.ConsumeRandomLengthString(24);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QString section = textFrom(data);
    const QString key = textFrom(data);
    const QString value = textFrom(data);
    const std::vector<uint8_t> rest = data.ConsumeRemainingBytes<uint8_t>();
    const QByteArray file(reinterpret_cast<const char*>(rest.data()), qsizetype(rest.size()));

    const QByteArray read = tov::asGb18030(file);
    IniDocument doc = IniDocument::parse(read);
    check(doc.bytes() == read);
    const QHash<QString, QString> before = valuesOf(doc);

    if (!tov::detail::storableSection(section) || !tov::detail::storableEntry(key, value))
        return 0;
    doc.set(section, key, value);
    const QByteArray written = doc.bytes();
    const IniDocument again = IniDocument::parse(tov::asGb18030(written));
    QHash<QString, QString> after = valuesOf(again);

    const QString changed = tov::detail::foldName(section) + QChar(0) + tov::detail::foldName(key);
    const QString* stored = again.value(section, key);
    check(stored && *stored == tov::detail::readableValue(value));
    after.remove(changed);
    QHash<QString, QString> expected = before;
    expected.remove(changed);
    check(after == expected);
    return 0;
}
