/*
 * Ties widget style properties to the main options. Each table row names an option, a property and
 * a widget found by object name. The property is set from the option now and again on every
 * flagChanged for that key, and widgets that are not found are skipped.
 */
#include "app/ui/main_window_option_colours.h"

#include "app/ui/main_window_style.h"
#include "station/main_options.h"

#include <QStyle>
#include <QWidget>

namespace tov {
namespace {

struct Follower {
    const char* option;
    const char* property;
    bool whenOn; // the property's value while the option is on
    const char* widget;
};

const Follower kFollowers[] = {
    {"显示图片", look::kSwitchedOff, false, "cmdOpenAdvertising"},
    {"滚动文字", look::kSwitchedOff, false, "cmdScrollOpen"},
    {"播音", look::kSwitchedOff, false, "cmdTTS"},
    {"ListColor", look::kColoured, true, "ListManualPlayFile"},
    {"ListColor", look::kColoured, true, "ListLowPathName"},
    {"ListColor", look::kColoured, true, "ListDateNoPlay"},
};

void show(QWidget* widget, const Follower& f, bool on)
{
    // For example, 显示图片 off sets kSwitchedOff true on cmdOpenAdvertising, and ListColor on sets
    // kColoured true on each of the three lists.
    widget->setProperty(f.property, on == f.whenOn);
    // The style sheet keeps the rules it matched until the widget is styled afresh.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

void followOptionColours(MainOptions& options, QWidget* console)
{
    for (const Follower& f : kFollowers) {
        auto* widget = console->findChild<QWidget*>(QString::fromLatin1(f.widget));
        if (!widget)
            continue;
        const QString option = QString::fromUtf8(f.option);
        show(widget, f, options.isOn(option));
        QObject::connect(&options, &MainOptions::flagChanged, widget, [widget, f, option](const QString& key, bool on) {
            // Keys are matched without regard to case.
            if (key.compare(option, Qt::CaseInsensitive) == 0)
                show(widget, f, on);
        });
    }
}

} // namespace tov
