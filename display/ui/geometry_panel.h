#pragma once

#include "display/ui/qt_screen_list.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tov {

class PlayGeometry;
class ViewStates;

// The "视窗设置" tab: where the playback window sits on the audience display. The fields,
// presets and commands go to the view states; the panel shows what they hold.
class GeometryPanel : public QWidget {
    Q_OBJECT
public:
    struct Uses {
        ViewStates& views;
        PlayGeometry& geometry;
    };

    explicit GeometryPanel(const Uses& uses, QWidget* parent = nullptr);

    // Once the station has loaded, the sizes are shown as a detection would show them.
    void showLoadedScreenSizes();

private:
    QWidget* fieldsGroup();
    QWidget* presetGroup();
    QWidget* screensGroup();
    QLineEdit* field(const QString& name, int index);
    void showFields();
    void showPreset(int preset);
    void showUnsaved(bool unsaved);
    void showScreenSizes();

    ViewStates& views_;
    PlayGeometry& geometry_;
    QtScreenList screens_;
    std::array<QLineEdit*, 4> fields_{};
    QButtonGroup* presets_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* mainScreen_ = nullptr;
    QLabel* secondScreen_ = nullptr;
};

} // namespace tov
