#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSlider;

namespace tov {

class FlagBoxes;
class Station;

// The "选项设置" tab: every main option, grouped as the operator looks for them.
class OptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPanel(Station& station, QWidget* parent = nullptr);

signals:
    // "消息提醒": hovering or checking it asks for the message panel, unchecking hides it.
    void messagePanelWanted(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* generalGroup();
    QGroupBox* playbackGroup();
    QGroupBox* displayGroup();
    QGroupBox* group(const QString& title, const QList<QWidget*>& rows);
    QCheckBox* flag(const QString& key);
    QCheckBox* messagePanelBox();
    QWidget* autoRunRow();
    QWidget* colorRow();
    QWidget* audioDeviceRow();
    // "响度均衡" with its target level beside it.
    QWidget* loudnessRow();
    // "设置密码", "备份数据", "还原数据".
    QWidget* utilityRow();
    void showStartDelay(int seconds);
    void showColor(int value);

    Station& station_;
    FlagBoxes* flags_;
    QCheckBox* messagePanelBox_ = nullptr;
    QCheckBox* autoRun_ = nullptr;
    QComboBox* delay_ = nullptr;
    QSlider* color_ = nullptr;
};

} // namespace tov
