#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace tov {

class OverlayState;
namespace platform {
class Clock;
class Timer;
} // namespace platform

// frmTimeShow, "时间设置": a preview of the clock over the video, updated every second,
// with the date option and the font chooser. Closing only hides it.
class ClockSettingsWindow final : public QWidget {
    Q_OBJECT
public:
    ClockSettingsWindow(OverlayState& state, platform::Clock& clock, QWidget* parent = nullptr);

    QLabel* preview() const { return preview_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showPreview();

    OverlayState& state_;
    platform::Clock& clock_;
    QLabel* preview_;
    QCheckBox* addDate_;
    platform::Timer* previewTimer_; // tmrTimePreview
};

} // namespace tov
