#pragma once

#include <QGroupBox>

class QCheckBox;
class QLayout;
class QTimeEdit;

namespace tov {

class FlagBoxes;
class MainOptions;
class Station;

// "设置停播日期（控制所有项目）": the rules that switch the whole station off — weekday
// stops, stop dates, working hours — and the timed shutdown of the computer.
class CalendarGroup : public QGroupBox {
    Q_OBJECT
public:
    CalendarGroup(Station& station, FlagBoxes& flags, QWidget* parent = nullptr);

private:
    QLayout* weekdayRow(FlagBoxes& flags);
    QLayout* hoursRow(FlagBoxes& flags);
    void showWorkingHours();
    void showTimedShutdown();

    MainOptions& options_;
    QCheckBox* workTime_ = nullptr;
    QTimeEdit* workStart_ = nullptr;
    QTimeEdit* workEnd_ = nullptr;
    QCheckBox* alarm_ = nullptr;
    QTimeEdit* closeTime_ = nullptr;
};

} // namespace tov
