#pragma once

#include "platform/clock.h"

#include <QIODevice>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <initializer_list>
#include <limits>
#include <variant>

namespace tov::platform {

// What the station does, as events with a kind and fields, stamped with the clock's time.
// --simulate prints them as JSON lines; tests listen to them. Kinds and field names are a
// public interface: once one exists, keep its name and meaning.
class Trace : public QObject {
    Q_OBJECT
public:
    explicit Trace(const Clock& clock) : clock_(clock) {}

    void record(const QString& kind, const QJsonObject& fields = {});

    // A field of a frequent event: a text or a whole number.
    struct Field {
        const char* key; // Latin-1
        std::variant<QString, qint64> value;
    };
    // The same as record() for events whose fields are texts and whole numbers, without
    // building their JSON object unless someone listens to recorded().
    void recordSimple(const QString& kind, std::initializer_list<Field> fields);

    // Writes every event to out as a JSON line, as it is recorded.
    void writeLinesTo(QIODevice* out) { lines_ = out; }

    // {"t":"yyyy-MM-dd HH:mm:ss.zzz","kind":...,<fields>} on one line.
    static QByteArray toJsonLine(const QDateTime& t, const QString& kind, const QJsonObject& fields);

signals:
    void recorded(const QDateTime& t, const QString& kind, const QJsonObject& fields);
    // The same without the frequent events of recordSimple, whose fields are then never built
    // for this listener alone.
    void recordedRare(const QDateTime& t, const QString& kind, const QJsonObject& fields);

private:
    bool listened() const;
    bool rareListened() const;
    // The line's time (the clock's millisecond; local time worked out once a second) and kind.
    QByteArray lineHeadNow(const QString& kind);

    const Clock& clock_;
    QPointer<QIODevice> lines_; // the device may go first
    qint64 stampSecond_ = std::numeric_limits<qint64>::min();
    QByteArray stampSecondText_; // "yyyy-MM-dd HH:mm:ss of that second, without the closing quote
};

} // namespace tov::platform
