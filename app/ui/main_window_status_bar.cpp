#include "app/ui/main_window_status_bar.h"

#include "schedule/clock_tick.h"
#include "station/status_line.h"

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
    QLabel* time = label(QStringLiteral("lblTimeNow"), QString(), bar);
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(time);
    QObject::connect(&clock, &ClockTick::timeShown, bar, [date, time](const QString& d, const QString& t) {
        date->setText(d);
        time->setText(t);
    });
    return bar;
}

} // namespace tov
