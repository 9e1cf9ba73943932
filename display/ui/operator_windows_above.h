#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tov {

// The playback window and its overlay stay on top of every window, except of the dialogs and
// editors the operator has open on their screen (on a one-screen station, the operator's
// windows): those are raised over them again whenever advertising or a task shows or raises
// the playback window, so the operator can go on working and answer what the station asks.
// The two keep their top-most hint: changing it makes Qt replace their native windows at the
// next show, and the player's video window with them.
class OperatorWindowsAbove final : public QObject {
    Q_OBJECT
public:
    OperatorWindowsAbove(QWidget* playbackWindow, QWidget* overlay, QObject* parent = nullptr);
    ~OperatorWindowsAbove() override;

    // A visible window the operator works in: a dialog, an editor or a secondary window, not
    // the console itself.
    static bool isOperatorWindow(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restackLater();
    void restack();

    QPointer<QWidget> playback_;
    QPointer<QWidget> overlay_;
    bool pending_ = false;
};

} // namespace tov
