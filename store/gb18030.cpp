#include "store/gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace tov::gb18030 {
namespace {

constexpr char16_t kEuro = u'\u20AC';
constexpr char kEuroByte = '\x80';
constexpr char16_t kEscapeBase = 0xDC00;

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

bool within(uchar byte, uchar low, uchar high) { return byte >= low && byte <= high; }

// A byte that starts no character stands in the text as a lone low surrogate, as
// U+DC00 + byte, so that writing the text gives the byte back.
QChar escaped(uchar byte) { return QChar(char16_t(kEscapeBase + byte)); }
bool isEscape(QChar c) { return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF; }

// The length of the well-formed character at `at`, 0 when the byte starts none. A lone 0x80
// is the euro sign and is handled apart.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&bytes](qsizetype i) { return static_cast<uchar>(bytes[i]); };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    if (!within(lead, 0x81, 0xFE) || at + 1 >= bytes.size())
        return 0;
    const uchar second = byte(at + 1);
    if (within(second, 0x40, 0x7E) || within(second, 0x80, 0xFE))
        return 2;
    const bool fourBytes = within(second, 0x30, 0x39) && at + 3 < bytes.size() && within(byte(at + 2), 0x81, 0xFE)
        && within(byte(at + 3), 0x30, 0x39);
    return fourBytes ? 4 : 0;
}

const QByteArray kReplacementBytes = QByteArrayLiteral("\x84\x31\xA4\x37"); // U+FFFD itself

// Some well-formed 4-byte codes name no character; their bytes are kept as escapes.
void appendCharacters(QString& text, QByteArrayView run)
{
    QString decoded = decodeRun(run);
    if (!decoded.contains(QChar::ReplacementCharacter)) {
        text += decoded;
        return;
    }
    for (qsizetype at = 0; at < run.size();) {
        const qsizetype length = sequenceLength(run, at);
        const QByteArrayView character = run.sliced(at, length);
        const QString one = decodeRun(character);
        if (one == QChar(QChar::ReplacementCharacter) && character != kReplacementBytes) {
            for (const char byte : character)
                text += static_cast<uchar>(byte) < 0x80 ? QChar(byte) : escaped(static_cast<uchar>(byte));
        } else {
            text += one;
        }
        at += length;
    }
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<uchar>(c) < 0x80; });
}

qsizetype encodedLength(QStringView character)
{
    if (character.size() == 1
        && (character[0].unicode() < 0x80 || character[0] == kEuro || isEscape(character[0])))
        return 1;
    return encodeRun(character).size();
}

} // namespace

QString decode(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    const auto endRun = [&](qsizetype at) { appendCharacters(text, bytes.sliced(runStart, at - runStart)); };
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        endRun(at);
        const auto byte = static_cast<uchar>(bytes[at]);
        text += byte == uchar(kEuroByte) ? QChar(kEuro) : escaped(byte);
        runStart = ++at;
    }
    endRun(bytes.size());
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            ++at;
            continue;
        }
        if (c != QChar(kEuro) && !isEscape(c))
            continue;
        bytes += encodeRun(text.sliced(runStart, at - runStart));
        bytes += c == QChar(kEuro) ? kEuroByte : char(c.unicode() - kEscapeBase);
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
