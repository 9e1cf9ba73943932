#pragma once

#include "platform/clock.h"

#include <QJsonObject>
#include <QObject>

namespace tov::platform {

// What the station does, as events with a kind and fields, stamped with the clock's time.
// --simulate prints them as JSON lines; tests listen to them. Kinds and field names are a
// public interface: once one exists, keep its name and meaning.
class Trace : public QObject {
    Q_OBJECT
public:
    explicit Trace(const Clock& clock) : clock_(clock) {}

    void record(const QString& kind, const QJsonObject& fields = {});

    // {"t":"yyyy-MM-dd HH:mm:ss.zzz","kind":...,<fields>} on one line.
    static QByteArray toJsonLine(const QDateTime& t, const QString& kind, const QJsonObject& fields);

signals:
    void recorded(const QDateTime& t, const QString& kind, const QJsonObject& fields);

private:
    const Clock& clock_;
};

} // namespace tov::platform
