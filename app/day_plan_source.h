#pragma once

#include "history/plan_comparison.h"

#include <QDate>
#include <QObject>
#include <QProcess>

class QThread;

namespace tov {
namespace platform {
class Clock;
class Timer;
} // namespace platform

// The plan of a chosen day beside what ran of it. The program itself makes the plan in a
// child process (--plan DATE --json) from the data folder as it is, so the live station is
// left alone and the console never waits; a change of the folder plans again once changes
// settle, and only while someone looks.
class DayPlanSource : public QObject {
    Q_OBJECT
public:
    struct Uses {
        platform::Clock& clock;
        QString program;
        QString dataDir;
    };
    // An edit often comes as several stored changes: one plan for all of them.
    static constexpr int kSettleMs = 800;

    explicit DayPlanSource(const Uses& uses, QObject* parent = nullptr);
    ~DayPlanSource() override;

    QDate date() const { return date_; }
    // Plans the day once changes settle.
    void setDate(const QDate& date);
    // While hidden, changes only mark the plan as old; shown, an old plan is made again.
    void setShown(bool shown);
    // Tasks, announcements or the calendar changed.
    void folderChanged();

signals:
    void planning(const QDate& date);
    void planned(const QDate& date, const QList<ComparedRow>& rows);
    void failed(const QString& why);

private:
    QProcess* newChild();
    void endChild();
    void plan();
    void onFinished(int exitCode, QProcess::ExitStatus status);

    Uses p_;
    QProcess* child_;
    platform::Timer* settle_;
    QDate date_;
    QDate childDate_;
    quint64 plans_ = 0; // plans started: only the latest is shown
    QList<QThread*> matchers_;
    bool shown_ = false;
    bool stale_ = true;
};

} // namespace tov
