/*
 * Records a platform::Trace's events so a test can ask for those of one kind. The recorder must
 * stay alive as long as the trace can still emit, since the handler writes to it.
 */
#pragma once

#include "platform/trace.h"

#include <QJsonObject>
#include <QList>

#include <utility>

namespace tov::testing {

// Keeps every traced event of a test, by kind.
class TraceRecorder {
public:
    explicit TraceRecorder(platform::Trace& trace)
    {
        QObject::connect(&trace, &platform::Trace::recorded, &trace,
                         [this](const QDateTime&, const QString& kind, const QJsonObject& fields) {
                             events_.append({kind, fields});
                         });
    }

    // Scans in recording order; an unknown kind gives an empty list.
    QList<QJsonObject> traced(const QString& kind) const
    {
        QList<QJsonObject> found;
        for (const auto& [k, fields] : events_)
            if (k == kind)
                found << fields;
        return found;
    }

private:
    QList<std::pair<QString, QJsonObject>> events_;
};

} // namespace tov::testing
