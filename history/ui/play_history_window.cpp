/*
 * Shows the play history in a window with two tabs, the rows and the totals by name. A date range,
 * a kind and a name fragment filter both tabs, and the tab shown can be exported as CSV. Every
 * filter change reruns the rows query and marks the totals stale. The totals query runs only while
 * its tab is current, once per filter change. open resets both dates to today with their signals
 * blocked, then refreshes once itself.
 */
#include "history/ui/play_history_window.h"

#include "history/history_export.h"
#include "history/history_rows_model.h"
#include "history/history_totals_model.h"
#include "history/play_record.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "station/ui/inner_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tov {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// The index of the totals tab, which is the second tab the constructor adds.
constexpr int kTotalsTab = 1;

QDateEdit* dateField(const QString& name, QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setObjectName(name);
    field->setDisplayFormat(kDateFormat);
    field->setCalendarPopup(true);
    return field;
}

QTableView* table(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each row is as tall as a line of text plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

PlayHistoryWindow::PlayHistoryWindow(const Uses& uses, QWidget* parent)
    : QWidget(parent, Qt::Window), uses_(uses), rows_(new HistoryRowsModel(uses.databasePath, this)),
      totals_(new HistoryTotalsModel(uses.databasePath, this))
{
    setObjectName(QStringLiteral("frmPlayHistory"));
    setWindowTitle(QStringLiteral("播放记录"));
    resize(960, 560);
    keepInReach(this);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabPlayHistory"));
    tabs_->addTab(table(QStringLiteral("tblPlays"), rows_, tabs_), QStringLiteral("播放明细"));
    tabs_->addTab(table(QStringLiteral("tblPlayTotals"), totals_, tabs_), QStringLiteral("按名称合计"));
    // Switching to the totals tab runs the totals query if the filter changed since the last one.
    connect(tabs_, &QTabWidget::currentChanged, this, &PlayHistoryWindow::showTotalsWhenShown);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblHistoryNote"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow());
    layout->addWidget(tabs_, 1);
    layout->addLayout(commandRow());
}

QLayout* PlayHistoryWindow::filterRow()
{
    from_ = dateField(QStringLiteral("dtpHistoryFrom"), this);
    until_ = dateField(QStringLiteral("dtpHistoryUntil"), this);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("cboHistoryKind"));
    // Index 0 stands for every kind; filter() turns it into an empty kind.
    kind_->addItem(QStringLiteral("全部类别"));
    kind_->addItems(play_kind::kAll);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtHistoryName"));
    name_->setPlaceholderText(QStringLiteral("名称中含有的文字"));
    name_->setClearButtonEnabled(true);
    // Each of these changes reruns the rows query.
    connect(from_, &QDateEdit::dateChanged, this, &PlayHistoryWindow::showRows);
    connect(until_, &QDateEdit::dateChanged, this, &PlayHistoryWindow::showRows);
    connect(kind_, &QComboBox::currentIndexChanged, this, &PlayHistoryWindow::showRows);
    connect(name_, &QLineEdit::textChanged, this, &PlayHistoryWindow::showRows);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("日期"), this));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("至"), this));
    row->addWidget(until_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("类别"), this));
    row->addWidget(kind_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("名称"), this));
    row->addWidget(name_, 1);
    return row;
}

QLayout* PlayHistoryWindow::commandRow()
{
    auto* exportButton = new QPushButton(QStringLiteral("导出"), this);
    exportButton->setObjectName(QStringLiteral("cmdHistoryExport"));
    exportButton->setToolTip(QStringLiteral("把显示的明细或合计存为CSV文件，电子表格程序可直接打开"));
    connect(exportButton, &QPushButton::clicked, this, &PlayHistoryWindow::exportShown);

    auto* row = new QHBoxLayout;
    row->addWidget(note_, 1);
    row->addWidget(exportButton);
    row->addWidget(closeButton(this));
    return row;
}

// Both dates take in their whole day; a range given backwards is read forwards.
PlayFilter PlayHistoryWindow::filter() const
{
    // From the 3rd back to the 1st gives the 1st at 00:00 up to the 4th at 00:00, the end
    // excluded.
    const QDate first = std::min(from_->date(), until_->date());
    const QDate last = std::max(from_->date(), until_->date());
    return {.from = first.startOfDay(),
            .until = last.addDays(1).startOfDay(),
            .kind = kind_->currentIndex() > 0 ? kind_->currentText() : QString(),
            .nameContains = name_->text()};
}

void PlayHistoryWindow::showRows()
{
    rows_->show(filter());
    // An empty error clears the note, so a refresh that works removes an old error.
    showError(rows_->error());
    totalsCurrent_ = false;
    showTotalsWhenShown();
}

// Summing a month takes longer than its first page of rows: only when the tab is looked at.
void PlayHistoryWindow::showTotalsWhenShown()
{
    if (tabs_->currentIndex() != kTotalsTab || totalsCurrent_)
        return;
    totals_->show(filter());
    totalsCurrent_ = true;
    // Only a non-empty totals error is shown, so it does not clear an error the rows query
    // reported.
    if (!totals_->error().isEmpty())
        showError(totals_->error());
}

void PlayHistoryWindow::showError(const QString& error)
{
    note_->setText(error.isEmpty() ? QString() : QStringLiteral("播放记录无法读取：%1").arg(error));
}

void PlayHistoryWindow::open()
{
    const QDate today = uses_.clock.now().date();
    {
        // Blocking dateChanged keeps the two dates from querying twice. showRows is called itself
        // afterwards, because dates already set to today send no change.
        const QSignalBlocker quietFrom(from_);
        const QSignalBlocker quietUntil(until_);
        from_->setDate(today);
        until_->setDate(today);
    }
    showRows();
    show();
    raise();
    activateWindow();
}

void PlayHistoryWindow::exportShown()
{
    const PlayFilter shown = filter();
    const bool totals = tabs_->currentIndex() == kTotalsTab;
    // The name holds what is exported and the first and last day. until is excluded, so one day
    // back is the last day shown.
    const QString suggested = QStringLiteral("%1/播放%2_%3_%4.csv")
                                  .arg(QDir::homePath(), totals ? QStringLiteral("合计") : QStringLiteral("记录"),
                                       shown.from.date().toString(kDateFormat),
                                       shown.until.date().addDays(-1).toString(kDateFormat));
    const QString path =
        uses_.dialogs.saveFile(QStringLiteral("导出播放记录"), QStringLiteral("CSV文件 (*.csv)"), suggested);
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an export
    // that fails leaves an existing file untouched.
    QSaveFile file(path);
    QString error;
    // Each step runs only if the one before worked.
    const bool done = file.open(QIODevice::WriteOnly) && exportHistoryCsv(uses_.databasePath, shown, totals, file, error)
                      && file.commit();
    if (done)
        note_->setText(QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(path)));
    else
        uses_.dialogs.message(QStringLiteral("导出"), QStringLiteral("无法导出到 %1：%2")
                                                        .arg(QDir::toNativeSeparators(path),
                                                             error.isEmpty() ? file.errorString() : error));
}

} // namespace tov
