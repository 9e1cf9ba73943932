#include "store/text_encoding.h"

#include "store/gb18030.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace tov {
namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kUtf16LeMark = QByteArrayLiteral("\xFF\xFE");
const QByteArray kUtf16BeMark = QByteArrayLiteral("\xFE\xFF");

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<uchar>(c) < 0x80; });
}

// The text when the bytes are in an encoding other than GB18030, else nothing.
std::optional<QString> foreignText(QByteArrayView bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return decodeWith(QStringConverter::Utf8, bytes.sliced(kUtf8Mark.size()));
    if (bytes.startsWith(kUtf16LeMark))
        return decodeWith(QStringConverter::Utf16LE, bytes.sliced(kUtf16LeMark.size()));
    if (bytes.startsWith(kUtf16BeMark))
        return decodeWith(QStringConverter::Utf16BE, bytes.sliced(kUtf16BeMark.size()));
    if (isAscii(bytes))
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Chinese in UTF-8 takes three bytes a character; a short GBK text can pass for two-byte
    // UTF-8 (Latin letters with marks), far more rarely for three-byte.
    if (utf8.hasError() || !std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x800; }))
        return std::nullopt;
    return text;
}

} // namespace

QString decodeStationText(QByteArrayView bytes)
{
    std::optional<QString> text = foreignText(bytes);
    return text ? *text : gb18030::decode(bytes);
}

bool isText(QByteArrayView bytes)
{
    return bytes.startsWith(kUtf16LeMark) || bytes.startsWith(kUtf16BeMark) || !bytes.contains('\0');
}

QByteArray asGb18030(const QByteArray& bytes)
{
    const std::optional<QString> text = foreignText(bytes);
    return text ? gb18030::encode(*text) : bytes;
}

} // namespace tov
