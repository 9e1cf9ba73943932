#pragma once

#include <QWidget>

class QDateEdit;
class QLabel;
class QTableView;

namespace tov {

class DayPlanModel;
class DayPlanSource;
class Station;

// "节目单": what the station will do on a chosen day, beside what ran of it, made again when
// tasks, announcements or the calendar change.
class DayPlanPanel : public QWidget {
    Q_OBJECT
public:
    DayPlanPanel(Station& station, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The table and the state line follow the source.
    void showPlans();
    void followToday(Station& station);
    void followEdits(Station& station);
    // Ctrl+C and the context menu copy the selected rows.
    void copyOnRequest();

    DayPlanSource* source_;
    DayPlanModel* model_;
    QDateEdit* date_;
    QLabel* state_;
    QTableView* table_;
};

} // namespace tov
