/*
 * Shows what the progress display reports: a row with the playing name, position and duration over
 * a thin bar whose filled part follows the played fraction. The row reads everything from
 * ProgressDisplay each time that object emits changed, and once in the constructor. The bar only
 * paints and forwards clicks: a click becomes a fraction of the width handed to seek, and the
 * bar's fill changes only when showProgress next passes a fraction from the progress display.
 */
#include "app/ui/main_window_progress.h"

#include "app/ui/main_window_style.h"
#include "schedule/progress_display.h"
#include "station/play_queue_commands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tov {

// The progress bar: a line from its left edge as far as the item has played.
class ProgressRow::Bar : public QWidget {
public:
    Bar(PlayQueueCommands& commands, QWidget* parent) : QWidget(parent), commands_(commands)
    {
        setObjectName(QStringLiteral("picProgress"));
        setFixedHeight(8);
        setCursor(Qt::PointingHandCursor);
    }
    void setFraction(double fraction)
    {
        fraction_ = fraction;
        // update() only schedules a repaint, so several calls within one event turn cost one
        // paint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), look::kMainBlue.darker(160));
        // For example, a fraction of 0.25 on a 200-pixel bar fills the left 50 pixels white over
        // the darkened blue.
        painter.fillRect(QRect(0, 0, qRound(fraction_ * width()), height()), Qt::white);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The width check avoids dividing by zero before the bar is laid out; a click at x = 50 on
        // a 200-pixel bar seeks to 0.25.
        if (width() > 0)
            commands_.seek(event->position().x() / width());
    }

private:
    PlayQueueCommands& commands_;
    double fraction_ = 0;
};

namespace {

// The tone property matches the style sheet's QLabel[tone="onBlue"] rule, which makes the text
// white.
QLabel* onBlue(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty(look::kTone, look::kOnBlueTone);
    return label;
}

} // namespace

ProgressRow::ProgressRow(ProgressDisplay& progress, PlayQueueCommands& commands, QWidget* parent)
    : QWidget(parent), progress_(progress), name_(onBlue(QStringLiteral("lblMusicName"), this)),
      position_(onBlue(QStringLiteral("lblPosition"), this)), duration_(onBlue(QStringLiteral("lblDuration"), this)),
      bar_(new Bar(commands, this))
{
    auto* times = new QHBoxLayout;
    // Only the name stretches, so the position and duration stay packed at the right edge.
    times->addWidget(name_, 1);
    times->addWidget(position_);
    times->addWidget(duration_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addLayout(times);
    layout->addWidget(bar_);
    connect(&progress_, &ProgressDisplay::changed, this, &ProgressRow::showProgress);
    // Fills the labels and bar at once, before the progress display first emits changed.
    showProgress();
}

void ProgressRow::showProgress()
{
    name_->setText(progress_.nowPlaying());
    position_->setText(progress_.positionText());
    duration_->setText(progress_.durationText());
    bar_->setFraction(progress_.fraction());
}

} // namespace tov
