/*
 * Builds the audience window from a video area for the main player and a picture view, both
 * covering it over a painted background. PlaybackWindowState drives it: its visibility, rectangle
 * and area signals all run followState, which sets the geometry, the area visibility and the
 * window visibility. Raise and picture-path requests are handled on their own. Mouse events on the
 * window or on either area go to PlaybackPointer with the target they hit, and the pointer's
 * view-menu request opens the view menu at the given point.
 */
#include "display/ui/playback_window.h"

#include "display/display_parts.h"
#include "display/ui/view_menu.h"
#include "media/ui/video_area.h"
#include "media/ui/picture_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace tov {
namespace {

// Left and right map to PlaybackPointer's numbers; the middle button and any other button give 4.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return PlaybackPointer::Left;
    case Qt::RightButton:
        return PlaybackPointer::Right;
    default:
        return 4;
    }
}

} // namespace

PlaybackWindow::PlaybackWindow(DisplayParts& display, platform::MediaPlayer& mainPlayer, const QString& backgroundFile,
                               QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      display_(display),
      playerArea_(createVideoArea(&mainPlayer, this)),
      pictureArea_(new PictureView(this))
{
    setObjectName(PlaybackWindowState::kWindow);
    setWindowTitle(QStringLiteral("播放窗口"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    playerArea_->setObjectName(QStringLiteral("wmpPlay"));
    pictureArea_->setObjectName(QStringLiteral("picPlay"));
    // Filtering both areas routes their mouse events to the pointer instead of letting the areas
    // handle them.
    for (QWidget* area : {static_cast<QWidget*>(playerArea_), pictureArea_})
        area->installEventFilter(this);
    // A missing or unreadable file leaves a null pixmap, and paintEvent then fills black.
    background_ = QPixmap(backgroundFile);

    PlaybackWindowState& state = display.window;
    connect(&state, &PlaybackWindowState::visibilityChanged, this, &PlaybackWindow::followState);
    connect(&state, &PlaybackWindowState::rectChanged, this, &PlaybackWindow::followState);
    connect(&state, &PlaybackWindowState::areasChanged, this, &PlaybackWindow::followState);
    // A raise request on a hidden window does nothing.
    connect(&state, &PlaybackWindowState::raiseRequested, this, [this] {
        if (isVisible())
            raise();
    });
    connect(&state, &PlaybackWindowState::picturePathChanged, this,
            [this](const QString& path) { static_cast<PictureView*>(pictureArea_)->setPicture(path); });
    connect(&display.pointer, &PlaybackPointer::viewMenuRequested, this,
            [this](const QPoint& at) { popUpViewMenu(display_.views, at); });
    followState();
}

// Uses the screen under the rectangle's centre, then the primary screen, then the rectangle itself
// when there is no screen. A rectangle centred on a second monitor therefore becomes that whole
// monitor's geometry.
QRect PlaybackWindow::wholeScreenOf(const QRect& rect)
{
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : rect;
}

void PlaybackWindow::stationLoaded()
{
    display_.pointer.park();
    display_.display.autoHide(true);
}

// Each value is compared before it is set, so repeated signals cause no extra moves or show and
// hide events. Visibility comes last, so the window shows already at its place.
void PlaybackWindow::followState()
{
    const PlaybackWindowState& state = display_.window;
    const QRect wanted = state.fullScreen() ? wholeScreenOf(state.rect()) : state.rect();
    if (geometry() != wanted)
        setGeometry(wanted);
    playerArea_->setVisible(state.playerAreaVisible());
    pictureArea_->setVisible(state.pictureAreaVisible());
    if (state.isVisible() != isVisible())
        setVisible(state.isVisible());
}

// WA_OpaquePaintEvent means Qt does not clear the window first, so every paint covers the whole
// rectangle. The background is stretched to the window size.
void PlaybackWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(rect(), background_);
}

void PlaybackWindow::resizeEvent(QResizeEvent*)
{
    playerArea_->setGeometry(rect());
    pictureArea_->setGeometry(rect());
}

void PlaybackWindow::mousePressEvent(QMouseEvent* event) { pointerEvent(PlaybackPointer::Target::Window, event); }
void PlaybackWindow::mouseMoveEvent(QMouseEvent* event) { pointerEvent(PlaybackPointer::Target::Window, event); }
void PlaybackWindow::mouseReleaseEvent(QMouseEvent* event) { pointerEvent(PlaybackPointer::Target::Window, event); }

// Only press, move and release are taken. Returning true keeps the areas from also handling them;
// every other event passes on.
bool PlaybackWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    pointerEvent(watched == playerArea_ ? PlaybackPointer::Target::Player : PlaybackPointer::Target::PictureArea,
                 static_cast<QMouseEvent*>(event));
    return true;
}

// Positions are global, so the same point means the same place whatever the target. A move counts
// only while the left button is held. A release reports the button and then a click, so every
// release is also a click on its target.
void PlaybackWindow::pointerEvent(PlaybackPointer::Target target, QMouseEvent* event)
{
    PlaybackPointer& pointer = display_.pointer;
    const QPoint at = event->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pointer.buttonDown(target, at);
        break;
    case QEvent::MouseMove:
        if (event->buttons() & Qt::LeftButton)
            pointer.leftDrag(at);
        break;
    case QEvent::MouseButtonRelease:
        pointer.buttonUp(target, buttonNumber(event->button()));
        pointer.click(target);
        break;
    default:
        break;
    }
}

} // namespace tov
