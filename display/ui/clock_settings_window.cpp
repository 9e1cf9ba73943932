/*
 * Shows the clock text as it will look, in the chosen font, colour and date option, on a grey
 * label in a top-level window. showEvent loads the date option from OverlayState, draws the
 * preview and starts a one-second timer that redraws it. hideEvent stops that timer, so a hidden
 * window does no redrawing. The checkbox and the font button write to OverlayState and redraw at
 * once instead of waiting for the next tick.
 */
#include "display/ui/clock_settings_window.h"

#include "display/clock_text.h"
#include "display/overlay_state.h"
#include "platform/clock.h"
#include "platform/qt_dialogs.h"
#include "platform/timer.h"
#include "station/ui/inner_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tov {
namespace {

constexpr int kPreviewMs = 1000;

} // namespace

ClockSettingsWindow::ClockSettingsWindow(OverlayState& state, platform::Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), clock_(clock),
      previewTimer_(clock.createTimer(QStringLiteral("tmrTimePreview"), kPreviewMs, this))
{
    setObjectName(QStringLiteral("frmTimeShow"));
    setWindowTitle(QStringLiteral("时间设置"));
    keepInReach(this);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("lblPreview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(360, 90);
    // The preview stands on the key colour, as the clock stands on the picture.
    preview_->setAutoFillBackground(true);
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    preview_->setPalette(palette);

    addDate_ = new QCheckBox(QStringLiteral("增加日期"), this);
    addDate_->setObjectName(QStringLiteral("chkAddDate"));
    auto* chooseFont = new QPushButton(QStringLiteral("时间字体设置"), this);
    chooseFont->setObjectName(QStringLiteral("cmdFont"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addDate_);
    buttons->addStretch();
    buttons->addWidget(chooseFont);
    buttons->addWidget(closeButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);

    // clicked fires only on user action, so setChecked in showEvent never writes back to the
    // state.
    connect(addDate_, &QCheckBox::clicked, this, [this](bool on) {
        state_.setDateShown(on);
        showPreview();
    });
    connect(chooseFont, &QPushButton::clicked, this, [this] {
        state_.chooseClockFont();
        showPreview();
    });
    connect(previewTimer_, &platform::Timer::timeout, this, &ClockSettingsWindow::showPreview);
}

void ClockSettingsWindow::showEvent(QShowEvent* event)
{
    // The checkbox is reloaded from the state on each show, and the preview is drawn before the
    // first tick.
    addDate_->setChecked(state_.dateShown());
    showPreview();
    previewTimer_->start();
    QWidget::showEvent(event);
}

void ClockSettingsWindow::hideEvent(QHideEvent* event)
{
    // Stopping here means the timer runs only while the window is visible.
    previewTimer_->stop();
    QWidget::hideEvent(event);
}

void ClockSettingsWindow::showPreview()
{
    const platform::StoredFont& stored = state_.clockFont();
    // Font and colour are read afresh each time, so a change from the font chooser shows on the
    // next draw.
    preview_->setFont(platform::toQFont(stored));
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::WindowText, platform::toQColor(stored.color));
    preview_->setPalette(palette);
    preview_->setText(clockText(clock_.now(), state_.dateShown()));
}

} // namespace tov
