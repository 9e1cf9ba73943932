#include "app/ui/main_window_status_bar.h"

#include "schedule/clock_tick.h"
#include "station/status_line.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

#include <iterator>

namespace tov {
namespace {

// Longer texts would push the fields beside them out of the bar.
constexpr int kShownCharacters = 30;

struct Field {
    const char* label;
    const char* caption; // until the station writes the field
    const QString* field;
    int stretch;
};

const Field kFields[] = {
    {"lbl_STB_tips2", "影音任务", &StatusLine::kMedia, 3},
    {"lbl_STB_tips3", "播音任务", &StatusLine::kSpeech, 3},
    {"lbl_STB_tips4", "关机", &StatusLine::kShutdown, 2},
    {"lbl_STB_tips5", "工作时段", &StatusLine::kWorkingHours, 2},
};

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The time changes every second. A label whose size followed its text would make the bar lay
// out and repaint every field each second; this one keeps the size of the widest time.
class TimeLabel : public QLabel {
public:
    explicit TimeLabel(QWidget* parent) : QLabel(parent) { setObjectName(QStringLiteral("lblTimeNow")); }

protected:
    bool event(QEvent* e) override
    {
        const bool handled = QLabel::event(e);
        if (e->type() == QEvent::Polish || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            fitWidestTime();
        return handled;
    }

private:
    // The label measures each candidate itself, with its font, margins and frame.
    void fitWidestTime()
    {
        const QString shown = text();
        QSize widest;
        for (char digit = '0'; digit <= '9'; ++digit) {
            setText(QStringLiteral("00:00:00").replace(QLatin1Char('0'), QLatin1Char(digit)));
            widest = widest.expandedTo(sizeHint());
        }
        setText(shown);
        setFixedSize(widest);
    }
};

} // namespace

QStatusBar* makeStatusBar(StatusLine& status, ClockTick& clock, QWidget* parent)
{
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    for (const Field& f : kFields) {
        QLabel* shown = label(QString::fromLatin1(f.label), QString::fromUtf8(f.caption), bar);
        bar->addWidget(shown, f.stretch);
        QObject::connect(&status, &StatusLine::changed, shown, [shown, &field = *f.field](const QString& name, const QString& text) {
            if (name == field)
                shown->setText(text.left(kShownCharacters));
        });
    }
    QLabel* date = label(QStringLiteral("lblDate"), QString(), bar);
    QLabel* time = new TimeLabel(bar);
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(time);
    QObject::connect(&clock, &ClockTick::timeShown, bar, [date, time](const QString& d, const QString& t) {
        date->setText(d);
        time->setText(t);
    });
    return bar;
}

} // namespace tov
