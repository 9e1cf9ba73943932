#include "display/ui/operator_windows_above.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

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

} // namespace tov
