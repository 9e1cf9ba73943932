#pragma once

#include <QPoint>
#include <QWidget>


class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimeEdit;

namespace tov {

class MainOptions;
class SubtitleParts;
struct SubtitleRecord;
class WindowStates;
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

// frmMoveFont: the subtitle list, the fields of one subtitle and the settings of the line.
// It shows the subtitle parts and hands the operator's actions to them; closing only hides it.
class SubtitleWindow : public QWidget {
    Q_OBJECT
public:
    struct Uses {
        SubtitleParts& parts;
        MainOptions& options;
        WindowStates& windows;
        platform::Clock& clock;
        platform::Dialogs& dialogs;
    };

    explicit SubtitleWindow(const Uses& uses, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* settingsPanel();
    QWidget* listPanel();
    QWidget* fieldsPanel();
    void showList();
    void fitColumns();
    void colourRow(int row);
    void showSettings();
    void showEditState();
    void showPreview();
    void showWarning();
    void resetFields();
    void loadFields(int row);
    // The fields as filled in; the weekdays as ticked, for a new subtitle too.
    SubtitleRecord typedRecord() const;
    void settingChanged();
    void modeChosen(int mode);
    void chooseBandColour();
    void hideWindow();

    Uses u_;
    bool showing_ = false; // the window is being filled from the logic, not by the operator
    QList<QRadioButton*> modeOptions_;
    QButtonGroup* modes_;
    QComboBox* changeMinutesBox_;
    QComboBox* moveBox_;
    QLabel* moveUnit_;
    QComboBox* jumpBox_;
    QComboBox* topBox_;
    QCheckBox* hideLogoAndClockCheck_;
    QCheckBox* bandCheck_;
    QPushButton* bandColourButton_;
    QPushButton* fontButton_;
    QPushButton* saveSettingsButton_;
    QLabel* preview_;
    QTableWidget* recordTable_;
    QPlainTextEdit* contentEdit_;
    QDateEdit* startDateEdit_;
    QDateEdit* endDateEdit_;
    QList<QCheckBox*> weekdays_;
    QTimeEdit* startTimeEdit_;
    QTimeEdit* endTimeEdit_;
    QComboBox* switchBox_;
    QPushButton* newButton_;
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
    QPushButton* deleteButton_;
    QLabel* status_;
    QLabel* warning_;
};

} // namespace tov
