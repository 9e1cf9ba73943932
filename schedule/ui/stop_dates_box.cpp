/*
 * Shows the stop dates in a wrapping list beside a date picker and buttons to add, delete and
 * apply. Add and delete go to CalendarRules, whose stopDatesChanged refills the list; apply goes
 * to WorkingDay, whose pendingChanged marks the apply button. The box keeps no dates of its own:
 * the list is refilled from rules_ on each change.
 */
#include "schedule/ui/stop_dates_box.h"

#include "platform/clock.h"
#include "schedule/calendar_rules.h"
#include "schedule/working_day.h"
#include "station/ui/pending_mark.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace tov {
namespace {

// Five date cells of 84 by 22 pixels make one line of the list.
constexpr int kDateColumns = 5;
const QSize kDateCell{84, 22};

QPushButton* button(const QString& name, const QString& text, const QString& tooltip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    return b;
}

} // namespace

StopDatesBox::StopDatesBox(const Uses& uses, QWidget* parent)
    : QWidget(parent), rules_(uses.rules), workingDay_(uses.workingDay), clock_(uses.clock), list_(dateList()),
      date_(new QDateEdit(this))
{
    date_->setObjectName(QStringLiteral("DTP_NOplayDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("停播日期："), this);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(caption);
    layout->addWidget(list_);
    layout->addSpacing(8);
    layout->addLayout(commands());
    layout->addStretch();

    connect(&rules_, &CalendarRules::stopDatesChanged, this, &StopDatesBox::showDates);
    connect(&workingDay_, &WorkingDay::pendingChanged, this, &StopDatesBox::showPending);
    showDates();
    showPending(workingDay_.pending());
}

void StopDatesBox::pickToday() { date_->setDate(clock_.now().date()); }

QListWidget* StopDatesBox::dateList()
{
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ListDateNoPlay"));
    list->setToolTip(QStringLiteral("列出未来不播放的日期或者节日"));
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setGridSize(kDateCell);
    // The scroll bar is always shown, as its width is counted into the fixed width below.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // 5 × 84 = 420 pixels of cells plus both frames, the scroll bar and 4 spare pixels, so five
    // dates fit on a line.
    list->setFixedWidth(kDateColumns * kDateCell.width() + 2 * list->frameWidth()
                        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    // Four lines of 22 pixels, 88 plus frames, are visible; more dates scroll.
    list->setFixedHeight(4 * kDateCell.height() + 2 * list->frameWidth());
    return list;
}

QLayout* StopDatesBox::commands()
{
    QPushButton* add = button(QStringLiteral("cmdAddNoPlayDate"), QStringLiteral("增加"), QStringLiteral("增加不播放的日期"), this);
    QPushButton* remove = button(QStringLiteral("cmdDelNoPlayDate"), QStringLiteral("删除"), QStringLiteral("删除不播放的日期"), this);
    apply_ = button(QStringLiteral("cmdResetRun"), QStringLiteral("立即生效"), QString(), this);
    connect(add, &QPushButton::clicked, this, [this] { rules_.addStopDate(date_->date()); });
    // The selected row's index goes to deleteStopDate; with nothing selected currentRow gives -1.
    connect(remove, &QPushButton::clicked, this, [this] { rules_.deleteStopDate(list_->currentRow()); });
    // The apply button calls WorkingDay directly; this box only shows whether a change is pending.
    connect(apply_, &QPushButton::clicked, &workingDay_, &WorkingDay::applyNow);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->addWidget(date_, 0, 0, 1, 2);
    grid->addWidget(add, 1, 0);
    grid->addWidget(remove, 1, 1);
    grid->addWidget(apply_, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return grid;
}

// The last date stays selected after every change, as after the file is written.
void StopDatesBox::showDates()
{
    list_->clear();
    list_->addItems(rules_.stopDates());
    // On an empty list this sets row -1, which selects nothing.
    list_->setCurrentRow(list_->count() - 1);
}

void StopDatesBox::showPending(bool pending)
{
    // The apply button is marked while WorkingDay reports a change waiting to be applied.
    markPending(apply_, pending);
}

} // namespace tov
