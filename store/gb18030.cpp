#include "store/gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tov::gb18030 {
namespace {

constexpr char16_t kEuro = u'\u20AC';
constexpr char kEuroByte = '\x80';

// One converter per thread: opening one per call costs more than the conversion.
QStringDecoder& decoder()
{
    thread_local QStringDecoder d("GB18030", QStringConverter::Flag::Stateless);
    return d;
}

QStringEncoder& encoder()
{
    thread_local QStringEncoder e("GB18030", QStringConverter::Flag::Stateless);
    return e;
}

QString decodeRun(QByteArrayView bytes) { return decoder().decode(bytes); }
QByteArray encodeRun(QStringView text) { return encoder().encode(text); }

// 0x80 is also a trail byte, so a euro sign is a 0x80 where a character starts. A 4-byte
// character counts as two 2-byte ones here: that keeps the same boundaries.
qsizetype charLength(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<uchar>(bytes[at]);
    return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
}

qsizetype encodedLength(QStringView character)
{
    if (character.size() == 1 && (character[0].unicode() < 0x80 || character[0] == kEuro))
        return 1;
    return encodeRun(character).size();
}

} // namespace

QString decode(QByteArrayView bytes)
{
    if (!bytes.contains(kEuroByte))
        return decodeRun(bytes);
    QString text;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size(); at += charLength(bytes, at)) {
        if (bytes[at] != kEuroByte)
            continue;
        text += decodeRun(bytes.sliced(runStart, at - runStart));
        text += QChar(kEuro);
        runStart = at + 1;
    }
    return text + decodeRun(bytes.sliced(runStart));
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = text.indexOf(QChar(kEuro)); at >= 0; at = text.indexOf(QChar(kEuro), at + 1)) {
        bytes += encodeRun(text.sliced(runStart, at - runStart));
        bytes += kEuroByte;
        runStart = at + 1;
    }
    return bytes + encodeRun(text.sliced(runStart));
}

QStringView leftBytes(QStringView text, qsizetype maxBytes)
{
    // No UTF-16 unit takes more than 4 bytes, so short texts need no counting.
    if (text.size() * 4 <= maxBytes || encode(text).size() <= maxBytes)
        return text;
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype units = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        used += encodedLength(text.sliced(end, units));
        if (used > maxBytes)
            break;
        end += units;
    }
    return text.first(end);
}

} // namespace tov::gb18030
