#pragma once

#include <QWidget>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace tov {

class CalendarRules;
class WorkingDay;
class Station;

// The stop dates (ListDateNoPlay) with the picker and commands that change them, and
// "立即生效", red while a changed rule waits to be applied.
class StopDatesBox : public QWidget {
    Q_OBJECT
public:
    explicit StopDatesBox(Station& station, QWidget* parent = nullptr);

private:
    QListWidget* dateList();
    QLayout* commands();
    void showDates();
    void showPending(bool pending);

    CalendarRules& rules_;
    WorkingDay& workingDay_;
    QListWidget* list_;
    QDateEdit* date_;
    QPushButton* apply_ = nullptr;
};

} // namespace tov
