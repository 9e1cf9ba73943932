/*
 * Turns station events into compact one-line JSON and into Qt signals. record() writes a line
 * whenever a device is set, then emits recorded() and recordedRare() only when they are connected,
 * reading the clock once for both. recordSimple() sorts its fields by key and builds a QJsonObject
 * only when recorded() has a listener, so recordedRare() never sees these events. Strings, whole
 * numbers and timestamps are written by hand to match Qt's compact writer, and anything unusual
 * goes through QJsonDocument. lineHeadNow() formats a second's date text once and reuses it for
 * every event in that second.
 */
#include "platform/trace.h"

#include <QCborValue>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace tov::platform {
namespace {

// Qt's own JSON text for a value (the writer the trace was first made with).
QByteArray qtJson(const QJsonValue& value)
{
    // QJsonDocument only writes arrays and objects, so the value is wrapped in a one-element
    // array. For example, 1.5 becomes "[1.5]", and the brackets are then cut off.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the brackets
}

// Strings and whole numbers written by hand, byte for byte as Qt writes them: a simulated
// year writes tens of millions of fields. Anything rarer goes through Qt's writer.
void appendJsonString(QByteArray& out, const QString& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Surrogate pairs are left entirely to Qt's writer.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
        out += qtJson(text);
        return;
    }
    out += '"';
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            qsizetype end = i + 1;
            while (end < text.size() && text[end].unicode() >= 0x80)
                ++end;
            out += QStringView(text).mid(i, end - i).toUtf8();
            i = end;
            continue;
        }
        ++i;
        switch (c) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xf]};
                out.append(escaped, sizeof escaped);
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void appendJsonValue(QByteArray& out, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String: appendJsonString(out, value.toString()); return;
    case QJsonValue::Bool: out += value.toBool() ? "true" : "false"; return;
    case QJsonValue::Double: {
        // A whole-valued double such as 3.0 converts to a CBOR integer and is written as "3". A
        // value like 1.5 stays a double and goes to Qt's writer, as do null, arrays and objects.
        const QCborValue stored = QCborValue::fromJsonValue(value);
        if (stored.isInteger()) {
            out += QByteArray::number(stored.toInteger());
            return;
        }
        break;
    }
    default: break;
    }
    out += qtJson(value);
}

// Keys are plain words; anything else takes the general way.
void appendJsonKey(QByteArray& out, const char* key)
{
    const qsizetype size = qsizetype(std::strlen(key));
    // A key such as "ms" is copied as it is. A key with a quote, a backslash, a control byte or a
    // byte of 0x80 and above is escaped as a Latin-1 string.
    const bool plain = std::all_of(key, key + size, [](char c) {
        return uchar(c) >= 0x20 && uchar(c) < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        appendJsonString(out, QString::fromLatin1(key, size));
        return;
    }
    out += '"';
    out.append(key, size);
    out += '"';
}

QByteArray jsonString(const QString& text)
{
    QByteArray out;
    appendJsonString(out, text);
    return out;
}

// "yyyy-MM-dd HH:mm:ss.zzz" in quotes, written by hand: a simulated year writes millions of
// lines, and the general date formatter costs more than all the rest of a line.
QByteArray quotedTime(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime c = t.time();
    // Years outside 0…9999 do not fit the four-digit template.
    if (d.year() < 0 || d.year() > 9999)
        return jsonString(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    // The digits sit at fixed offsets: year at 1–4, month at 6, day at 9, hour at 12, minute at
    // 15, second at 18 and milliseconds at 21–23, between the quotes at 0 and 24.
    char text[] = "\"0000-00-00 00:00:00.000\"";
    // put() writes from the last digit backwards, so put(6, 3, 2) gives "03".
    const auto put = [&text](int at, int value, int digits) {
        for (int i = at + digits - 1; i >= at; --i, value /= 10)
            text[i] = char('0' + value % 10);
    };
    put(1, d.year(), 4);
    put(6, d.month(), 2);
    put(9, d.day(), 2);
    put(12, c.hour(), 2);
    put(15, c.minute(), 2);
    put(18, c.second(), 2);
    put(21, c.msec(), 3);
    // The array's closing NUL is left out.
    return QByteArray(text, sizeof text - 1);
}

void appendFields(QByteArray& line, const QJsonObject& fields)
{
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        line += ',';
        // QJsonObject keys are QStrings of any content, so they take the full string writer rather
        // than appendJsonKey().
        appendJsonString(line, field.key());
        line += ':';
        appendJsonValue(line, field.value());
    }
}

// Time and kind lead so that a reader can scan the lines by eye.
QByteArray lineHead(QByteArrayView quotedTime, const QString& kind)
{
    QByteArray line;
    line.reserve(160);
    line += "{\"t\":";
    line.append(quotedTime);
    line += ",\"kind\":";
    appendJsonString(line, kind);
    return line;
}

} // namespace

bool Trace::listened() const
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Trace::recorded);
    return isSignalConnected(signal);
}

bool Trace::rareListened() const
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Trace::recordedRare);
    return isSignalConnected(signal);
}

QByteArray Trace::lineHeadNow(const QString& kind)
{
    const qint64 ms = clock_.msecsSinceEpoch();
    // This rounds toward minus infinity, so ms = -1 gives second -1 and milli 999 instead of a
    // negative millisecond.
    const qint64 second = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    if (second != stampSecond_) {
        stampSecondText_ = quotedTime(QDateTime::fromMSecsSinceEpoch(second * 1000));
        // This drops the ".000" and the closing quote, leaving the opening quote and the date down
        // to the second for the cache.
        stampSecondText_.chop(5); // .000"
        stampSecond_ = second;
    }
    const int milli = int(ms - second * 1000);
    // For example, milli 7 gives the tail ".007" followed by a quote.
    const char tail[] = {'.', char('0' + milli / 100), char('0' + milli / 10 % 10), char('0' + milli % 10), '"'};
    // The quoted time is about 25 bytes, so it stays in the array's inline storage.
    QVarLengthArray<char, 32> quoted(stampSecondText_.begin(), stampSecondText_.end());
    quoted.append(tail, sizeof tail);
    return lineHead(QByteArrayView(quoted.data(), quoted.size()), kind);
}

void Trace::record(const QString& kind, const QJsonObject& fields)
{
    // The line is written whether or not anyone listens.
    if (lines_) {
        QByteArray line = lineHeadNow(kind);
        appendFields(line, fields);
        line += "}\n";
        lines_->write(line);
    }
    // Nothing is built when neither signal has a listener, and both signals carry the same
    // timestamp.
    const bool all = listened();
    const bool rare = rareListened();
    if (!all && !rare)
        return;
    const QDateTime t = clock_.now();
    if (all)
        emit recorded(t, kind, fields);
    if (rare)
        emit recordedRare(t, kind, fields);
}

void Trace::recordSimple(const QString& kind, std::initializer_list<Field> fields)
{
    // In key order, as a JSON object keeps its keys.
    QVarLengthArray<const Field*, 4> ordered;
    for (const Field& f : fields)
        ordered.append(&f);
    // Keys are compared byte by byte, so fields given as {"z", "a"} are written as a then z.
    std::sort(ordered.begin(), ordered.end(),
              [](const Field* a, const Field* b) { return std::strcmp(a->key, b->key) < 0; });
    if (lines_) {
        QByteArray line = lineHeadNow(kind);
        for (const Field* f : ordered) {
            line += ',';
            appendJsonKey(line, f->key);
            line += ':';
            // A whole number is written as its digits and never goes through a double.
            if (const qint64* number = std::get_if<qint64>(&f->value))
                line += QByteArray::number(*number);
            else
                appendJsonString(line, std::get<QString>(f->value));
        }
        line += "}\n";
        lines_->write(line);
    }
    // Only recorded() is emitted here, so recordedRare() listeners cost nothing for these events.
    if (listened()) {
        QJsonObject object;
        for (const Field* f : ordered)
            object.insert(QLatin1StringView(f->key), std::visit([](const auto& v) { return QJsonValue(v); }, f->value));
        emit recorded(clock_.now(), kind, object);
    }
}

QByteArray Trace::toJsonLine(const QDateTime& t, const QString& kind, const QJsonObject& fields)
{
    // Each call formats the full time through quotedTime(), without the per-second cache, and adds
    // no newline.
    QByteArray line = lineHead(quotedTime(t), kind);
    appendFields(line, fields);
    return line + '}';
}

} // namespace tov::platform
