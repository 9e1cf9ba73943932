#include "history/day_plan.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace tov::day_plan {
namespace {

QString clockTime(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

} // namespace

QByteArray line(const PlayRecord& row)
{
    QStringList fields{clockTime(row.start) + QLatin1Char('-') + clockTime(row.end)};
    for (const QString& field : {row.kind, row.name, row.item, row.outcome, row.reason})
        if (!field.isEmpty())
            fields << field;
    return fields.join(QLatin1Char(' ')).toUtf8() + '\n';
}

QByteArray jsonLine(const PlayRecord& row)
{
    const QJsonObject object{{"start", clockTime(row.start)}, {"end", clockTime(row.end)},
                             {"seconds", row.seconds},        {"kind", row.kind},
                             {"name", row.name},              {"item", row.item},
                             {"outcome", row.outcome},        {"reason", row.reason}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

void sortByStart(QList<PlayRecord>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlayRecord& a, const PlayRecord& b) { return a.start < b.start; });
}

} // namespace tov::day_plan
