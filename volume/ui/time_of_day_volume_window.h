#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTimeEdit;

namespace tov {

class MainOptions;
class TimeOfDayVolume;

// "音量管理": the peak periods and the off-peak volume of the time-of-day volume. Closing
// only hides it, and only once the off-peak volume is valid.
class TimeOfDayVolumeWindow : public QWidget {
    Q_OBJECT
public:
    TimeOfDayVolumeWindow(TimeOfDayVolume& volume, MainOptions& options, QWidget* parent = nullptr);

    // Opening starts both pickers at 00:00.
    void open();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* volumeRow();
    QLayout* periodRow();
    void showSettings();
    void add();

    TimeOfDayVolume& volume_;
    MainOptions& options_;
    QCheckBox* on_;
    QLineEdit* idle_;
    QListWidget* periods_;
    QTimeEdit* start_;
    QTimeEdit* end_;
};

} // namespace tov
