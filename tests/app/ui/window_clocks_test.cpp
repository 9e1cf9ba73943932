/*
 * Checks three windows that display the current time, each built over the same simulated station.
 * While hidden, a window may have no running timer. Once shown, its label must match the clock at
 * once and after each of 61 one-second steps. Hidden again, it must stop every timer. Timers are
 * found as platform::Timer children of the window.
 */
#include "display/clock_text.h"
#include "display/overlay_state.h"
#include "display/ui/clock_settings_window.h"
#include "platform/timer.h"
#include "speech/ui/speech_window.h"
#include "tests/sim_station.h"
#include "utility/ui/network_time_window.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tov {
namespace {

using testing::SimStation;

// Windows that show the time: their clocks tick while the window shows, and cost nothing
// while it is hidden.
class WindowClocksTest : public ::testing::Test {
protected:
    // Starts the simulated station before any case builds a window on it.
    WindowClocksTest() { sim.start(); }

    static bool anyTimerRuns(const QWidget& window)
    {
        const QList<platform::Timer*> timers = window.findChildren<platform::Timer*>();
        // True if any Timer among the window's children is active.
        return std::any_of(timers.begin(), timers.end(), [](const platform::Timer* t) { return t->isActive(); });
    }

    SimStation sim{QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0)), false};
};

TEST_F(WindowClocksTest, aClockTicksOnlyWhileItsWindowShows)
{
    Station& station = *sim.station;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        QString label;
        std::function<QString(const QDateTime&)> text;
    };
    // Each row gives a factory, the label's object name and the text expected for a given time.
    // The formats differ: time before date for the speech window, date, two spaces and time for
    // network time, and clockText with the overlay's date setting for clock settings.
    const Case cases[] = {
        {"speech window",
         [&] {
             return std::make_unique<SpeechWindow>(SpeechWindow::Uses{station.speech(), station.status(), station.windows(),
                                                                      sim.clock, sim.dialogs, {}});
         },
         QStringLiteral("Label10"),
         [](const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss yyyy-MM-dd")); }},
        {"network time window",
         [&] { return std::make_unique<NetworkTimeWindow>(station.utility().netTime, station.windows(), sim.clock); },
         QStringLiteral("labTime"),
         [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss")); }},
        {"clock settings", [&] { return std::make_unique<ClockSettingsWindow>(station.displayParts().overlay, sim.clock); },
         QStringLiteral("lblPreview"), [&](const QDateTime& t) { return clockText(t, station.displayParts().overlay.dateShown()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        const auto* label = window->findChild<QLabel*>(c.label);
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(window->isVisible());
        EXPECT_FALSE(anyTimerRuns(*window)) << "hidden";

        window->show();
        EXPECT_EQ(label->text(), c.text(sim.clock.now())) << "at once when shown";
        // 61 steps take the clock from 10:00:00 to 10:01:01, so the label must follow a minute
        // change as well as the seconds.
        for (int second = 0; second < 61; ++second) {
            sim.clock.advanceBy(1000);
            ASSERT_EQ(label->text(), c.text(sim.clock.now())) << "after " << second + 1 << " s";
        }

        window->hide();
        EXPECT_FALSE(anyTimerRuns(*window)) << "hidden again";
    }
}

} // namespace
} // namespace tov
