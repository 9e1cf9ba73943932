#pragma once

#include <QWidget>

class QLabel;

namespace tov {

class Station;

// frmTips: a small borderless window in the middle of the screen while the station loads.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(Station& station, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow(const QString& window, bool visible);

    Station& station_;
    QLabel* message_;
};

} // namespace tov
