#include "platform/trace.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace tov::platform {
namespace {

// Qt's own JSON text for a value (the writer the trace was first made with).
QByteArray qtJson(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the brackets
}

// Strings and whole numbers written by hand, byte for byte as Qt writes them: a simulated
// year writes tens of millions of fields. Anything rarer goes through Qt's writer.
void appendJsonString(QByteArray& out, const QString& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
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
    if (d.year() < 0 || d.year() > 9999)
        return jsonString(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    char text[] = "\"0000-00-00 00:00:00.000\"";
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
    return QByteArray(text, sizeof text - 1);
}

} // namespace

void Trace::record(const QString& kind, const QJsonObject& fields)
{
    emit recorded(clock_.now(), kind, fields);
}

QByteArray Trace::toJsonLine(const QDateTime& t, const QString& kind, const QJsonObject& fields)
{
    // Time and kind lead so that a reader can scan the lines by eye.
    QByteArray line = "{\"t\":" + quotedTime(t) + ",\"kind\":";
    line.reserve(128);
    appendJsonString(line, kind);
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        line += ',';
        appendJsonString(line, field.key());
        line += ':';
        appendJsonValue(line, field.value());
    }
    return line + '}';
}

} // namespace tov::platform
