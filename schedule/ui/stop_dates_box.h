#pragma once

#include <QWidget>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace tov {

class CalendarRules;
class WorkingDay;
namespace platform {
class Clock;
}

// The stop dates (ListDateNoPlay) with the picker and commands that change them, and
// "立即生效", red while a changed rule waits to be applied.
class StopDatesBox : public QWidget {
    Q_OBJECT
public:
    struct Uses {
        CalendarRules& rules;
        WorkingDay& workingDay;
        platform::Clock& clock;
    };

    explicit StopDatesBox(const Uses& uses, QWidget* parent = nullptr);

    // Once the station has loaded, the picker starts at today.
    void pickToday();

private:
    QListWidget* dateList();
    QLayout* commands();
    void showDates();
    void showPending(bool pending);

    CalendarRules& rules_;
    WorkingDay& workingDay_;
    platform::Clock& clock_;
    QListWidget* list_;
    QDateEdit* date_;
    QPushButton* apply_ = nullptr;
};

} // namespace tov
