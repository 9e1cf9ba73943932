#include "platform/trace.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace tov::platform {
namespace {

QByteArray jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the brackets
}

// "yyyy-MM-dd HH:mm:ss.zzz" in quotes, written by hand: a simulated year writes millions of
// lines, and the general date formatter costs more than all the rest of a line.
QByteArray quotedTime(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime c = t.time();
    if (d.year() < 0 || d.year() > 9999)
        return jsonString(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    char text[32];
    std::snprintf(text, sizeof text, "\"%04d-%02d-%02d %02d:%02d:%02d.%03d\"", d.year(), d.month(), d.day(), c.hour(),
                  c.minute(), c.second(), c.msec());
    return QByteArray(text);
}

} // namespace

void Trace::record(const QString& kind, const QJsonObject& fields)
{
    emit recorded(clock_.now(), kind, fields);
}

QByteArray Trace::toJsonLine(const QDateTime& t, const QString& kind, const QJsonObject& fields)
{
    // Time and kind lead so that a reader can scan the lines by eye.
    QByteArray line = "{\"t\":" + quotedTime(t)
        + ",\"kind\":" + jsonString(kind);
    if (fields.isEmpty())
        return line + '}';
    return line + ',' + QJsonDocument(fields).toJson(QJsonDocument::Compact).mid(1); // fields without their "{"
}

} // namespace tov::platform
