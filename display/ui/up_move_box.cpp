/*
 * Draws a laid-out text document shifted upward by a pixel offset, and measures scroll ends on a
 * separate, wider document so the shown one keeps its layout.
 */
#include "display/ui/up_move_box.h"

#include "display/ui/rtf_text_document.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace tov {

UpMoveBox::UpMoveBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rtfUpMove"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    document_.setDocumentMargin(0);
}

void UpMoveBox::setDocument(const RtfDocument& document)
{
    fillTextDocument(document_, document);
    // The layout width follows the widget; a new document starts unscrolled.
    document_.setTextWidth(width());
    offset_ = 0;
    update();
}

void UpMoveBox::scrollTo(int offset)
{
    offset_ = offset;
    update();
}

int UpMoveBox::scrollEnd(const RtfDocument& padded)
{
    QTextDocument twin;
    twin.setDocumentMargin(0);
    fillTextDocument(twin, padded);
    twin.setTextWidth(width() + kTwinExtraWidth);
    // The end is how far the twin's height exceeds the box, never below zero: a 700-pixel text in
    // a 500-pixel box ends at 200.
    return std::max(0, qCeil(twin.size().height()) - height());
}

void UpMoveBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Translating by -offset_ and limiting drawing to the rectangle that starts at offset_ paints
    // only the slice of the document that falls in view.
    painter.translate(0, -offset_);
    document_.drawContents(&painter, QRectF(0, offset_, width(), height()));
}

void UpMoveBox::resizeEvent(QResizeEvent* event)
{
    document_.setTextWidth(width());
    QWidget::resizeEvent(event);
}

} // namespace tov
