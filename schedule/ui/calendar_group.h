#pragma once

#include "schedule/ui/stop_dates_box.h"

#include <QGroupBox>

class QCheckBox;
class QLayout;
class QTimeEdit;

namespace tov {

class FlagBoxes;
class MainOptions;

// "设置停播日期（控制所有项目）": the rules that switch the whole station off — weekday
// stops, stop dates, working hours — and the timed shutdown of the computer.
class CalendarGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Uses {
        MainOptions& options;
        FlagBoxes& flags; // the option boxes of the console, this group's among them
        StopDatesBox::Uses stopDates;
    };

    explicit CalendarGroup(const Uses& uses, QWidget* parent = nullptr);

    // Once the station has loaded, the stop date picker starts at today.
    void pickToday();

private:
    QLayout* weekdayRow(FlagBoxes& flags);
    QLayout* hoursRow(FlagBoxes& flags);
    void showWorkingHours();
    void showTimedShutdown();

    MainOptions& options_;
    StopDatesBox* stopDates_;
    QCheckBox* workTime_ = nullptr;
    QTimeEdit* workStart_ = nullptr;
    QTimeEdit* workEnd_ = nullptr;
    QCheckBox* alarm_ = nullptr;
    QTimeEdit* closeTime_ = nullptr;
};

} // namespace tov
