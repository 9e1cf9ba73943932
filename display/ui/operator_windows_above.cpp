#include "display/ui/operator_windows_above.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

namespace tov {

OperatorWindowsAbove::OperatorWindowsAbove(QWidget* playbackWindow, QWidget* overlay, QObject* parent)
    : QObject(parent), playback_(playbackWindow), overlay_(overlay)
{
    qApp->installEventFilter(this);
}

OperatorWindowsAbove::~OperatorWindowsAbove()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool OperatorWindowsAbove::isOperatorWindow(const QWidget* window)
{
    if (!window->isWindow() || !window->isVisible() || qobject_cast<const QMainWindow*>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Window;
}

bool OperatorWindowsAbove::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::ZOrderChange)
        return false;
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    const bool ours = widget == playback_ || widget == overlay_;
    // A raise of one of the operator's windows is what this does itself.
    if (ours || (type != QEvent::ZOrderChange && widget->isWindow()))
        restackLater();
    return false;
}

// After the event: the window that shows or is raised has its place only then, and the
// overlay raises itself over the playback window first.
void OperatorWindowsAbove::restackLater()
{
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &OperatorWindowsAbove::restack, Qt::QueuedConnection);
}

void OperatorWindowsAbove::restack()
{
    pending_ = false;
    if (!playback_)
        return;
    QList<QWidget*> above;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != playback_ && window != overlay_ && isOperatorWindow(window)
            && window->screen() == playback_->screen())
            above.append(window);
    setTopMost(above.isEmpty());
    if (above.isEmpty() || !playback_->isVisible())
        return;
    // The window the operator works in ends on top; a question of the station above it.
    QWidget* active = QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : std::as_const(above))
        if (window != active && window != modal)
            window->raise();
    for (QWidget* window : {active, modal})
        if (window && above.contains(window))
            window->raise();
}

// Only the window system's hint changes: a new native window would take the video's window
// from under the player.
void OperatorWindowsAbove::setTopMost(bool on)
{
    if (topMost_ == on)
        return;
    topMost_ = on;
    for (QWidget* window : {playback_.data(), overlay_.data()}) {
        if (!window)
            continue;
        Qt::WindowFlags flags = window->windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, on);
        window->overrideWindowFlags(flags);
        if (QWindow* handle = window->windowHandle())
            handle->setFlags(flags);
    }
}

} // namespace tov
