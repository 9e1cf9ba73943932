#pragma once

#include <QWidget>

class QLineEdit;

namespace tov {

class Station;

// The "视窗设置" tab: where the playback window sits on the audience display.
class GeometryPanel : public QWidget {
    Q_OBJECT
public:
    explicit GeometryPanel(Station& station, QWidget* parent = nullptr);

private:
    QWidget* fieldsGroup();
    QWidget* presetGroup();
    QWidget* screensGroup();
    QLineEdit* field(const QString& name);
    void showStored(const QRect& rect);

    QLineEdit* left_ = nullptr;
    QLineEdit* top_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
};

} // namespace tov
