#include "platform/trace.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tov::platform {
namespace {

QByteArray jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the brackets
}

} // namespace

void Trace::record(const QString& kind, const QJsonObject& fields)
{
    emit recorded(clock_.now(), kind, fields);
}

QByteArray Trace::toJsonLine(const QDateTime& t, const QString& kind, const QJsonObject& fields)
{
    // Time and kind lead so that a reader can scan the lines by eye.
    QByteArray line = "{\"t\":" + jsonString(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
        + ",\"kind\":" + jsonString(kind);
    if (fields.isEmpty())
        return line + '}';
    return line + ',' + QJsonDocument(fields).toJson(QJsonDocument::Compact).mid(1); // fields without their "{"
}

} // namespace tov::platform
