#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace tov {

class HistoryRowsModel;
class HistoryTotalsModel;
struct PlayFilter;
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

// "播放记录": what played between two dates, by kind and name, each row or the totals per
// name, and their export as CSV. Closing only hides it.
class PlayHistoryWindow : public QWidget {
    Q_OBJECT
public:
    struct Uses {
        QString databasePath;
        platform::Clock& clock;
        platform::Dialogs& dialogs;
    };
    explicit PlayHistoryWindow(const Uses& uses, QWidget* parent = nullptr);

    // Opening shows today's rows, as they are now.
    void open();

private:
    QLayout* filterRow();
    QLayout* commandRow();
    PlayFilter filter() const;
    void showRows();
    void showTotalsWhenShown();
    void showError(const QString& error);
    void exportShown();

    Uses uses_;
    HistoryRowsModel* rows_;
    HistoryTotalsModel* totals_;
    QDateEdit* from_;
    QDateEdit* until_;
    QComboBox* kind_;
    QLineEdit* name_;
    QTabWidget* tabs_;
    QLabel* note_;
    bool totalsCurrent_ = false;
};

} // namespace tov
