#pragma once

#include <QObject>
#include <QString>

namespace tov::platform {

// A named timer made by a Clock. The logic never uses a bare QTimer, so the same code runs
// on the wall clock and on simulated time.
class Timer : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Interval,   // fires every interval, like QTimer
        SecondTick  // fires just after every wall-clock second; the interval is ignored
    };

    Timer(QString name, Kind kind, QObject* parent) : QObject(parent), name_(std::move(name)), kind_(kind) {}

    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }
    int interval() const { return intervalMs_; }
    void setInterval(int ms) { intervalMs_ = ms < 0 ? 0 : ms; }
    bool isSingleShot() const { return singleShot_; }
    void setSingleShot(bool singleShot) { singleShot_ = singleShot; }

    // Starting an active timer restarts it from now.
    virtual void start() = 0;
    void start(int ms) { setInterval(ms); start(); }
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();

private:
    QString name_;
    Kind kind_;
    int intervalMs_ = 0;
    bool singleShot_ = false;
};

} // namespace tov::platform
