#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tov {

// The row a frameless window shows in place of a frame: its title in bold, larger than the
// window's text, then 最小化 and 隐藏 at the right edge.
struct TitleBar {
    QString title;
    std::function<void()> hide; // what 隐藏 does
    int pointsLarger = 3;
    // The older program's names of the title and the two buttons.
    const char* titleName = "lblTitle";
    const char* minimiseName = "imgMin";
    const char* hideName = "imgHide";
    QWidget* beforeButtons = nullptr; // a control of the window's own (the speech window's clock)
};

QWidget* titleBar(QWidget* window, const TitleBar& bar);

} // namespace tov
