#pragma once

#include "display/play_geometry.h"

#include <QObject>
#include <QStringList>

namespace tov {

class DisplaySeam;
class ScreenList;
class WindowStates;
namespace platform {
class Dialogs;
class Trace;
} // namespace platform

// The five view states of the playback window (menu 视窗管理) and the commands of the
// geometry panel 视窗设置. The playback window is reached through the display seam (show,
// hide) and the placementRequested signal (move to a rectangle in normal state, then lay out).
class ViewStates : public QObject {
    Q_OBJECT
public:
    enum State { Show = 0, Hide = 1, Preview = 2, Original = 3, Locked = 4 };
    static constexpr int kStateCount = 5;
    static const QStringList& itemNames(); // "显示视窗" … "锁定视窗"
    static inline const QString kBadInput = QStringLiteral("输入有误，请重新输入");
    static inline const QString kNotFound = QStringLiteral("未找到");

    ViewStates(PlayGeometry& geometry, DisplaySeam& display, WindowStates& windows, platform::Dialogs& dialogs,
               platform::Trace& trace, QObject* parent = nullptr);

    int state() const { return state_; }
    // chkLockViewer: on exactly in state 4. A locked playback window cannot be dragged
    // and ignores clicks on its player.
    bool locked() const { return state_ == Locked; }

    // Marks item n and sets the lock, with no other effect (task start, advertising start).
    void setViewState(int n);
    // The operator chose item n: marks it, then shows, hides, previews, places or locks.
    void chooseViewState(int n);
    // The effect of 原始视窗 alone: show the playback window at the fields' rectangle.
    void showOriginalView();

    PlayGeometry& geometry() { return geometry_; }
    // 保存: refused with a message when a field is not a number; otherwise stores the fields,
    // moves the playback window there and shows it.
    void saveGeometry();
    // 还原: the stored rectangle back into the fields, then 原始视窗.
    void restoreGeometry();
    // 显示到辅助显示器: looks right, left, below, above of the primary display for another one,
    // writes the first found into the fields, saves them, shows both displays' sizes,
    // locks the view and shows the playback window at the new rectangle.
    void detectSecondaryDisplay(const ScreenList& screens);
    // The size labels above 主要显示器 and 辅助显示器 ("W*H", or 未找到).
    void showScreenSizes(const ScreenList& screens);
    QString primarySize() const { return primarySize_; }
    QString secondarySize() const { return secondarySize_; }

signals:
    void stateChanged(int state);
    // Move the playback window to rect in normal state and lay it out.
    void placementRequested(const QRect& rect);
    // Show the main window on its preview tab and start the preview.
    void previewRequested();
    void screenSizesChanged();

private:
    PlayGeometry& geometry_;
    DisplaySeam& display_;
    WindowStates& windows_;
    platform::Dialogs& dialogs_;
    platform::Trace& trace_;
    int state_ = Locked;
    QString primarySize_;
    QString secondarySize_;
};

} // namespace tov
