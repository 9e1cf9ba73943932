/*
 * Shows the message log in an editable text box and keeps the two in step: log changes replace the
 * box text, and operator edits are written back to the log. The showingLog_ flag tells the two
 * directions apart, so text coming from the log is never echoed back as an edit. The panel starts
 * hidden and appears through reveal.
 */
#include "app/ui/main_window_messages.h"

#include "app/station.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace tov {
namespace {

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

MessagePanel::MessagePanel(Station& station, QWidget* parent)
    : QGroupBox(QStringLiteral("消息"), parent), log_(station.log()), box_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("fraInformation"));
    box_->setObjectName(QStringLiteral("txtInformation"));
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_, 1);
    // commandRow creates count_, so it must run before the countLabelChanged connection below uses
    // count_ as its receiver.
    layout->addLayout(commandRow(station));

    connect(&log_, &MessageLog::textChanged, this, &MessagePanel::showLog);
    connect(&log_, &MessageLog::countLabelChanged, count_, &QLabel::setText);
    connect(box_, &QPlainTextEdit::textChanged, this, &MessagePanel::storeEdit);
    showLog(log_.text());
    count_->setText(log_.countLabel());
    hide();
}

QLayout* MessagePanel::commandRow(Station& station)
{
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lbl_LOGScount"));
    QPushButton* open = button(QStringLiteral("cmdOpenTXT"), QStringLiteral("展开"), this);
    QPushButton* clear = button(QStringLiteral("cmdTipsClear"), QStringLiteral("清空"), this);
    QPushButton* close = button(QStringLiteral("cmdTipsHide"), QStringLiteral("隐藏"), this);
    connect(open, &QPushButton::clicked, &station, &Station::openPlayLog);
    connect(clear, &QPushButton::clicked, &log_, &MessageLog::clear);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* row = new QHBoxLayout;
    row->addWidget(count_, 1);
    row->addWidget(open);
    row->addWidget(clear);
    row->addWidget(close);
    return row;
}

void MessagePanel::reveal()
{
    show();
    raise();
    box_->moveCursor(QTextCursor::End);
}

void MessagePanel::showLog(const QString& text)
{
    // Equal text is left alone, so an unchanged log neither resets the box nor emits textChanged.
    if (box_->toPlainText() != text) {
        // Held true only while setPlainText runs; textChanged reaches storeEdit synchronously in
        // that time and is ignored.
        const QScopedValueRollback showing(showingLog_, true);
        box_->setPlainText(text);
    }
    box_->moveCursor(QTextCursor::End);
}

void MessagePanel::storeEdit()
{
    // The log's own text coming in is not an edit to send back.
    if (!showingLog_)
        log_.setText(box_->toPlainText());
}

} // namespace tov
