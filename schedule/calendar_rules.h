#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace tov {
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

class MainOptions;

// Why a day is a stop day: the rule ("每周停播", "停播日期") and what of the day it matched.
struct StopDayReason {
    QString rule;
    QString matched; // the weekday box ("周一") or the stop date ("yyyy-MM-dd")
};

// Stop dates, weekday stops and working hours: whether the station works on a day and at a
// time. The stop dates are kept in their own file.
class CalendarRules : public QObject {
    Q_OBJECT
public:
    struct Uses {
        platform::Clock& clock;
        platform::Dialogs& dialogs;
        std::function<bool(const QString& title, const QString& text)> ask;
        const MainOptions& options;
    };

    static inline const QString kFileName = QStringLiteral("【DATE】.ini");

    CalendarRules(const QString& dateFile, const Uses& uses);

    // Working hours off, or t within them, bounds included.
    bool isWorkingTime(const QTime& t) const;
    // Working hours on and t after their end.
    bool afterWorkingHours(const QTime& t) const;
    // Today's weekday box is checked or today is a stop date.
    bool todayIsStopDay() const { return todayStopReason().has_value(); }
    std::optional<StopDayReason> todayStopReason() const;

    // The stop dates, "yyyy-MM-dd", kept sorted (ListDateNoPlay).
    const QStringList& stopDates() const { return stopDates_; }
    void loadStopDates(); // iniNODateGet
    void saveStopDates(); // iniNoDateWrite
    // "增加": asks, refuses a date already listed.
    void addStopDate(const QDate& date);
    // "删除": the entry at index; nothing without a selection.
    void deleteStopDate(int index);

signals:
    void stopDatesChanged();
    // A stop date or a weekday stop changed; it applies from the next start of the day.
    void ruleChanged();

private:
    void onFlagStored(const QString& key);

    QString dateFile_;
    Uses p_;
    QStringList stopDates_;
};

} // namespace tov
