#pragma once

#include <QWidget>

#include <functional>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace tov {

class MainOptions;
class SpeechTaskRows;
namespace platform {
class Clock;
}

// The speech window's task tab: the task table TTS_HFGD_M as SpeechTaskRows shows it, its
// buttons, the date search and the context menu. Opening the editor is the window's part.
class SpeechTaskTab : public QWidget {
    Q_OBJECT
public:
    struct Uses {
        SpeechTaskRows& rows;
        const MainOptions& options; // its list colours
        const platform::Clock& clock;
        std::function<void()> openNew;
        std::function<void(int index, bool readOnly)> open; // by the task's section number
        std::function<void(int index)> playNow;
        std::function<void()> showWindow;
    };

    explicit SpeechTaskTab(const Uses& uses, QWidget* parent = nullptr);

private:
    QLayout* commandRow();
    void showRows();
    int selectedIndex() const; // the selected task's section number, 0 for none
    void openSelected(bool readOnly);
    void deleteSelected();
    void switchSelected();
    void showMenu(const QPoint& at);

    Uses u_;
    QTableWidget* table_;
    QPushButton* delete_;
    QDateEdit* from_;
    QDateEdit* to_;
};

} // namespace tov
