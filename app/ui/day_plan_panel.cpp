/*
 * Shows one chosen day's plan in a table fed by a DayPlanSource, which the panel owns together
 * with its model, date editor, state label and view, all parented to the panel. The date editor
 * drives the source's date, and the source's planning, planned and failed signals update the state
 * line and the model. The station's new-day tick, store reloads and calendar or working-hours
 * changes are passed on to the source, and showing or hiding the panel tells the source whether it
 * is on screen. source_ is declared before date_, so it is built first and date_ can start from
 * source_->date().
 */
#include "app/ui/day_plan_panel.h"

#include "app/day_plan_source.h"
#include "app/station.h"
#include "app/ui/day_plan_model.h"
#include "platform/system_services.h"

#include <QAction>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tov {

DayPlanPanel::DayPlanPanel(Station& station, QWidget* parent)
    : QWidget(parent),
      source_(new DayPlanSource({.clock = station.platform().clock,
                                 .program = station.platform().system.programPath(),
                                 .dataDir = station.folder().root()},
                                this)),
      model_(new DayPlanModel(this)), date_(new QDateEdit(source_->date(), this)), state_(new QLabel(this)),
      table_(new QTableView(this))
{
    setObjectName(QStringLiteral("PlanPanel"));
    date_->setObjectName(QStringLiteral("dtpPlanDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    auto* today = new QPushButton(QStringLiteral("今天"), this);
    today->setObjectName(QStringLiteral("cmdPlanToday"));
    state_->setObjectName(QStringLiteral("lblPlanState"));
    table_->setObjectName(QStringLiteral("lvwPlan"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // The item column takes whatever width the other columns leave.
    table_->horizontalHeader()->setSectionResizeMode(DayPlanModel::Item, QHeaderView::Stretch);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("日期："), this));
    bar->addWidget(date_);
    bar->addWidget(today);
    bar->addWidget(state_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(table_, 1);

    // Every date change reaches the source here, including those made by the today button and the
    // midnight follow, since both only set the editor.
    connect(date_, &QDateEdit::dateChanged, source_, &DayPlanSource::setDate);
    // If the editor already shows today, QDateEdit emits no dateChanged and the source is not
    // asked again.
    connect(today, &QPushButton::clicked, this,
            [this, &station] { date_->setDate(station.platform().clock.now().date()); });
    followToday(station);
    showPlans();
    followEdits(station);
    copyOnRequest();
}

void DayPlanPanel::showPlans()
{
    connect(source_, &DayPlanSource::planning, state_, [this] { state_->setText(QStringLiteral("正在生成节目单…")); });
    // The new rows replace the model's rows; the label shows the date as yyyy-MM-dd and the row
    // count, for example 12 rows gives "… 共 12 项".
    connect(source_, &DayPlanSource::planned, this, [this](const QDate& date, const QList<ComparedRow>& rows) {
        model_->setRows(rows);
        state_->setText(date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 共 ")
                        + QString::number(rows.size()) + QStringLiteral(" 项"));
    });
    // The model is not touched on failure, so the table keeps the last rows it was given.
    connect(source_, &DayPlanSource::failed, state_,
            [this](const QString& why) { state_->setText(QStringLiteral("节目单生成失败：") + why); });
}

void DayPlanPanel::copyOnRequest()
{
    // The action belongs to the table, and WidgetWithChildrenShortcut makes Ctrl+C act only while
    // focus is inside the table.
    auto* copy = new QAction(QStringLiteral("复制"), table_);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    table_->addAction(copy);
    // ActionsContextMenu shows the table's actions on right click, so the one action serves both
    // the shortcut and the menu.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, [this] {
        QList<int> rows;
        // With an empty selection an empty row list goes to copiedText.
        for (const QModelIndex& index : table_->selectionModel()->selectedRows())
            rows << index.row();
        QGuiApplication::clipboard()->setText(model_->copiedText(rows));
    });
}

// A page left on today shows the new today after midnight; a day the operator chose stays.
void DayPlanPanel::followToday(Station& station)
{
    // Only a date exactly one day before the new today counts as left on today: on day N+1 an
    // editor showing day N moves to N+1, while one showing N-3 stays.
    connect(&station.schedule().clockTick, &ClockTick::newDay, this, [this, &station] {
        const QDate today = station.platform().clock.now().date();
        if (date_->date() == today.addDays(-1))
            date_->setDate(today);
    });
}

// Whatever the plan is made from: the media tasks, the announcements and the calendar.
void DayPlanPanel::followEdits(Station& station)
{
    // The lambda captures the source rather than this, and each connection uses the source as
    // context, so they end when the source is destroyed.
    DayPlanSource* source = source_;
    const auto changed = [source] { source->folderChanged(); };
    connect(&station.schedule().tasks, &MediaTaskStore::loaded, source, changed);
    connect(&station.speech().store, &SpeechTaskStore::loaded, source, changed);
    connect(&station.schedule().rules, &CalendarRules::stopDatesChanged, source, changed);
    connect(&station.schedule().rules, &CalendarRules::ruleChanged, source, changed);
    connect(&station.options(), &MainOptions::workingHoursChanged, source, changed);
}

void DayPlanPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The base handler runs first, then the source is told the panel is on screen; hideEvent tells
    // it the opposite.
    source_->setShown(true);
}

void DayPlanPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    source_->setShown(false);
}

} // namespace tov
