/*
 * Draws the scheduler's line and band as two widgets and measures text with real font metrics.
 * SubtitleLineView makes both widgets without a parent and hidden, and redraws them on the
 * scheduler's signals. On construction it becomes the scheduler's measure; on destruction it hands
 * measuring back and deletes any widget the overlay has not taken.
 */
#include "subtitle/ui/subtitle_line_view.h"

#include "platform/qt_dialogs.h"
#include "subtitle/subtitle_scheduler.h"
#include "subtitle/subtitle_store.h"

#include <QFontMetrics>
#include <QPainter>

namespace tov {

SubtitleLineWidget::SubtitleLineWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lblScroll"));
    // Clicks pass through to the window beneath, and only the painted text shows over the video.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void SubtitleLineWidget::setLook(const QString& text, const QFont& font, const QColor& color)
{
    text_ = text;
    color_ = color;
    setFont(font);
    update();
}

void SubtitleLineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

SubtitleBandWidget::SubtitleBandWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picScrollBack"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void SubtitleBandWidget::setLook(bool opaque, const QColor& color)
{
    opaque_ = opaque;
    color_ = color;
    update();
}

void SubtitleBandWidget::paintEvent(QPaintEvent*)
{
    // A see-through band paints nothing at all.
    if (opaque_)
        QPainter(this).fillRect(rect(), color_);
}

SubtitleLineView::SubtitleLineView(SubtitleScheduler& scheduler, SubtitleStore& store, QObject* parent)
    : QObject(parent), scheduler_(scheduler), store_(store), band_(new SubtitleBandWidget), line_(new SubtitleLineWidget)
{
    band_->hide();
    line_->hide();
    connect(&scheduler, &SubtitleScheduler::lineChanged, this, &SubtitleLineView::showLine);
    // A step changes only the left edge; y stays, so scrolling needs no new look or geometry.
    connect(&scheduler, &SubtitleScheduler::lineMoved, line_, [this](int left) { line_->move(left, line_->y()); });
    connect(&scheduler, &SubtitleScheduler::bandChanged, this, &SubtitleLineView::showBand);
    scheduler.setMeasure(this);
}

// The widgets may already belong to the overlay window, which deletes them with itself.
SubtitleLineView::~SubtitleLineView()
{
    // Measuring goes back to the scheduler's estimate first. QPointer is null once the overlay has
    // deleted a widget, and a widget with a parent is left to that parent.
    scheduler_.setMeasure(nullptr);
    if (band_ && !band_->parent())
        delete band_;
    if (line_ && !line_->parent())
        delete line_;
}

int SubtitleLineView::textWidth(const QString& text, const platform::StoredFont& font)
{
    // Built with the same toQFont as showLine, so the measured width matches the drawn text.
    return QFontMetrics(platform::toQFont(font)).horizontalAdvance(text);
}

int SubtitleLineView::lineHeight(const platform::StoredFont& font)
{
    return QFontMetrics(platform::toQFont(font)).height();
}

void SubtitleLineView::showLine()
{
    const SubtitleScheduler::Line& line = scheduler_.line();
    // The font is read from the store on every lineChanged, so a font change appears with the next
    // signal.
    const platform::StoredFont& font = store_.settings().font;
    line_->setLook(line.text, platform::toQFont(font), platform::toQColor(font.color));
    line_->setGeometry(line.left, line.top, line.width, line.height);
    line_->setVisible(line.visible);
}

void SubtitleLineView::showBand()
{
    const SubtitleScheduler::Band& band = scheduler_.band();
    band_->setLook(band.opaque, platform::toQColor(band.color));
    band_->setGeometry(band.rect);
    // A see-through band draws nothing: leaving it hidden keeps it out of the overlay's shape.
    band_->setVisible(band.visible && band.opaque);
}

} // namespace tov
