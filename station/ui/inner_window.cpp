/*
 * Installs event filters on station windows: one closes the window on a bare Esc, one centres it
 * over the console on its first show, and one drags a frameless window by its background. Each
 * filter is parented to its window and so is deleted with it. The placement filter also removes
 * and deletes itself after its one use.
 */
#include "station/ui/inner_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace tov {
namespace {

// The middle of the console when it is shown, else of the screen.
QPoint middleOfConsole(const QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    // The console counts only while its top-level window is visible. Otherwise the window's screen
    // is used, then the primary screen, then (0,0).
    if (parent && parent->window()->isVisible())
        return parent->window()->frameGeometry().center();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().center() : QPoint();
}

// Only the first time: where the operator then drags the window, it stays.
class PlaceOnFirstShow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous show events come from the window system, as on a restore after minimising;
        // only the program's own show moves the window.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* window = static_cast<QWidget*>(watched);
            QRect frame = window->frameGeometry();
            // The frame geometry includes any window frame, so the whole frame is centred, not
            // only the contents.
            frame.moveCenter(middleOfConsole(window));
            window->move(frame.topLeft());
            // Deleted later rather than at once, because Qt is still inside this filter call.
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

// Esc that no control of the window took closes it, as in a dialog.
class CloseOnEscape final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc with Shift, Ctrl or any other modifier passes through.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        static_cast<QWidget*>(watched)->close();
        return true;
    }
};

// Mouse events that no control took reach the window: those are the background's.
class DragByBackground final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // offset_ is the pointer's distance from the frame's top-left. For example, a press at
            // (500,300) on a window at (400,250) stores (100,50), and each move then puts the
            // window at the pointer minus (100,50).
            if (const auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::LeftButton)
                offset_ = mouse->globalPosition().toPoint() - window->frameGeometry().topLeft();
            break;
        case QEvent::MouseMove:
            // Moves only after a left press this filter saw. A press that landed on a control
            // leaves no offset, so dragging from there moves nothing.
            if (const auto* mouse = static_cast<QMouseEvent*>(event); offset_ && (mouse->buttons() & Qt::LeftButton))
                window->move(mouse->globalPosition().toPoint() - *offset_);
            break;
        case QEvent::MouseButtonRelease:
            // Any button's release ends the drag.
            offset_.reset();
            break;
        default:
            break;
        }
        // False lets the window handle every event as well.
        return false;
    }

private:
    std::optional<QPoint> offset_;
};

void dragByBackground(QWidget* window) { window->installEventFilter(new DragByBackground(window)); }

void keepInReach(QWidget* window)
{
    window->installEventFilter(new CloseOnEscape(window));
    window->installEventFilter(new PlaceOnFirstShow(window));
}

QPushButton* closeButton(QWidget* window)
{
    auto* button = new QPushButton(QStringLiteral("关闭"), window);
    button->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::close);
    return button;
}

void pressNoButtonOnEnter(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // Both flags are cleared: with autoDefault a button becomes the default while it has
        // focus.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

} // namespace tov
