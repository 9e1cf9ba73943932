/*
 * Builds the see-through overlay: the picture, the up-moving text box, the logo and the clock as
 * children, plus elements that other parts add later. An event filter makes it follow the playback
 * window's rectangle and stacking. Signals from OverlayState, UpMoveText and WindowStates drive
 * what it shows, and after each change to a child's place or visibility it recomputes the window
 * mask. The mask is cut only when the X11 windows are not composited; otherwise the translucent
 * background is enough.
 */
#include "display/ui/overlay_window.h"

#include "display/overlay_state.h"
#include "display/ui/key_colour_image.h"
#include "display/ui/up_move_box.h"
#include "display/up_move_text.h"
#include "platform/qt_dialogs.h"
#include "platform/x11_input.h"
#include "station/window_states.h"

#include <QBitmap>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QRegion>

namespace tov {
namespace {

// The packed colour becomes a colour name, and the transparent background stops the label from
// painting a box behind its text.
QString styleOf(int packed)
{
    return QStringLiteral("color: %1; background: transparent;").arg(platform::toQColor(packed).name());
}

} // namespace

OverlayWindow::OverlayWindow(OverlayState& state, UpMoveText& upMove, WindowStates& windows, const DataFolder& folder,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                          | Qt::WindowDoesNotAcceptFocus),
      state_(state)
{
    setObjectName(OverlayState::kWindow);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Creation order sets stacking: picture at the bottom, then the text box, logo and clock.
    // addElement raises later elements above all of these.
    picture_ = pictureLabel(QStringLiteral("imgPicture"), folder.file(kPicture));
    box_ = new UpMoveBox(this);
    box_->hide();
    logo_ = pictureLabel(QStringLiteral("imgLogo"), folder.file(kLogo));
    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("lblTime"));
    clock_->setAttribute(Qt::WA_TranslucentBackground);

    // The text's shown state decides the box's visibility, which is part of the mask, so each
    // change recomputes it.
    upMove.setMeasure(*box_);
    connect(&upMove, &UpMoveText::documentChanged, box_, &UpMoveBox::setDocument);
    connect(&upMove, &UpMoveText::scrolled, box_, &UpMoveBox::scrollTo);
    connect(&upMove, &UpMoveText::shownChanged, this, [this](bool shown) {
        box_->setVisible(shown);
        updateMask();
    });
    connect(&state, &OverlayState::logoChanged, this, &OverlayWindow::showLogo);
    connect(&state, &OverlayState::clockChanged, this, &OverlayWindow::showClock);
    connect(&state, &OverlayState::clockTextChanged, this, &OverlayWindow::showClock);
    // Only the WindowStates entry named OverlayState::kWindow drives this window; other names are
    // ignored.
    connect(&windows, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == OverlayState::kWindow)
            setVisible(visible);
    });

    // Signals report only changes, so the current state is applied once here. Visibility comes
    // last, so the window appears with its content already set.
    box_->setDocument(upMove.document());
    box_->setVisible(upMove.isShown());
    showLogo();
    showClock();
    setVisible(windows.isVisible(OverlayState::kWindow));
}

// The label is sized to the image so its geometry is exactly what the mask adds.
QLabel* OverlayWindow::pictureLabel(const QString& name, const QString& file)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // A missing picture leaves the element empty.
    const QImage image = loadKeyedImage(file);
    if (!image.isNull()) {
        label->setPixmap(QPixmap::fromImage(image));
        label->resize(image.size());
    }
    label->setVisible(!image.isNull());
    return label;
}

// Only one window is followed at a time: the old one loses the filter first. A null window just
// stops following, which also keeps followRect from reading a null pointer.
void OverlayWindow::follow(QWidget* playbackWindow)
{
    if (playbackWindow_)
        playbackWindow_->removeEventFilter(this);
    playbackWindow_ = playbackWindow;
    if (!playbackWindow)
        return;
    playbackWindow->installEventFilter(this);
    followRect();
}

// Reparenting and raising put the element above the overlay's own children. The filter makes its
// moves, resizes, shows and hides recompute the mask.
void OverlayWindow::addElement(QWidget* element)
{
    element->setParent(this);
    element->raise();
    element->installEventFilter(this);
    elements_.append(element);
    updateMask();
}

// Both checks run for every event, and the event is always passed on, never consumed.
bool OverlayWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (elements_.contains(static_cast<QWidget*>(watched))) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
            updateMask();
    }
    if (watched == playbackWindow_) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            followRect();
        else if ((event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) && isVisible())
            raise(); // the overlay stays above the window it covers, also when that one is raised
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayWindow::followRect()
{
    setGeometry(playbackWindow_->geometry());
    // A hidden window gets its resize event only when shown; the text may load before.
    layOut();
}

void OverlayWindow::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

// The text box covers the whole window and the clock is pinned to the top-right corner, so both
// depend on the window size.
void OverlayWindow::layOut()
{
    box_->setGeometry(rect());
    placeClock();
    updateMask();
}

void OverlayWindow::showLogo()
{
    logo_->move(state_.logoPosition());
    // A missing logo file stays hidden even when the state asks for the logo.
    logo_->setVisible(state_.logoShown() && !logo_->pixmap().isNull());
    updateMask();
}

void OverlayWindow::showClock()
{
    const platform::StoredFont& font = state_.clockFont();
    clock_->setFont(platform::toQFont(font));
    clock_->setStyleSheet(styleOf(font.color));
    clock_->setText(state_.clockText());
    // adjustSize comes before placeClock so the clock is placed by the new text's width.
    clock_->adjustSize();
    clock_->setVisible(state_.clockShown());
    placeClock();
    updateMask();
}

// Without a compositing manager a see-through window is drawn black and would hide the
// video: the window is then cut down to what it draws.
void OverlayWindow::updateMask()
{
    if (platform::x11WindowsComposited()) {
        clearMask();
        return;
    }
    QRegion drawn;
    QList<QWidget*> elements{picture_, box_, clock_};
    elements += elements_;
    for (QWidget* element : elements)
        if (element->isVisibleTo(this))
            drawn += element->geometry();
    if (logo_->isVisibleTo(this)) {
        // The pixmap's mask holds only the opaque pixels, so key-coloured areas of the logo stay
        // see-through. A logo without alpha has a null mask, and its whole rectangle is kept.
        const QBitmap shape = logo_->pixmap().mask();
        drawn += shape.isNull() ? QRegion(logo_->geometry()) : QRegion(shape).translated(logo_->pos());
    }
    // An empty mask would mean no mask at all.
    setMask(drawn.isEmpty() ? QRegion(0, 0, 1, 1) : drawn);
}

// For example, a window 1024 wide and a clock 120 wide put the clock at x = 904, y = 0.
void OverlayWindow::placeClock()
{
    clock_->move(width() - clock_->width(), 0);
}

} // namespace tov
