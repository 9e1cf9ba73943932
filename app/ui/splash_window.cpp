/*
 * Shows the loading window and keeps it in step with the station's window states: follow mirrors
 * the splash state on every visibilityChanged and once in the constructor. Message text arrives
 * through the Splash object's messageChanged. A click only calls Splash::hide; within this file
 * the widget hides only when follow is told the splash window is no longer visible.
 */
#include "app/ui/splash_window.h"

#include "app/station.h"
#include "app/ui/station_icon.h"
#include "station/program_info.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tov {

SplashWindow::SplashWindow(Station& station, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), station_(station)
{
    setObjectName(QStringLiteral("frmTips"));
    setWindowTitle(QStringLiteral("提示信息"));
    // A plain QWidget paints a style sheet background only with this attribute, so without it the
    // white fill and border of #frmTips would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmTips { background: #ffffff; border: 2px solid rgb(0,128,204); }"
                                 "QLabel#lblTitle { color: rgb(0,128,204); font-size: 20px; font-weight: bold; }"
                                 "QLabel#lblVersion { color: #555; }"
                                 "QLabel#lblMessage { color: #333; }"));

    auto* logo = new QLabel(this);
    logo->setPixmap(stationEmblem(64));
    auto* title = new QLabel(kProductName, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto* version = new QLabel(splashVersionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblMessage"));
    // Keeps room for messages so the window does not start narrow and grow with each text.
    message_->setMinimumWidth(220);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    auto* head = new QHBoxLayout;
    head->addWidget(logo);
    head->addSpacing(12);
    head->addLayout(text, 1); // the title's width decides the window's
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addLayout(head);
    layout->addSpacing(10);
    layout->addWidget(message_);

    connect(&station.splash(), &Splash::messageChanged, message_, &QLabel::setText);
    connect(&station.windows(), &WindowStates::visibilityChanged, this, &SplashWindow::follow);
    // Applies the present state at once, since the splash may already be visible when this window
    // is built.
    follow(WindowStates::kSplash, station.windows().isVisible(WindowStates::kSplash));
}

void SplashWindow::follow(const QString& window, bool visible)
{
    // Without a window manager nothing keeps the splash on top of a console shown after it.
    if (window == WindowStates::kMain && visible && isVisible())
        QTimer::singleShot(0, this, &QWidget::raise);
    if (window != WindowStates::kSplash)
        return;
    if (!visible) {
        hide();
        return;
    }
    // Sized to its content first, so the centring below uses the final size.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void SplashWindow::mousePressEvent(QMouseEvent*) { station_.splash().hide(); }

} // namespace tov
