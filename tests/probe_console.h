#pragma once

#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/splash.h"
#include "tests/sim_station.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tov::test {

// The console built here on a simulated station, loaded and shown: it lays out as the real
// program's, so a real-program test learns from it where to click.
class ProbeConsole {
public:
    explicit ProbeConsole(const std::function<void(const QString& folder)>& prepareFolder = {})
        : sim_(QDateTime(QDate(2026, 12, 14), QTime(8, 0)), false)
    {
        if (prepareFolder)
            prepareFolder(sim_.dir.path());
        sim_.station = std::make_unique<Station>(sim_.platform, DataFolder(sim_.dir.path()), false);
        console_ = std::make_unique<MainWindow>(*sim_.station);
        sim_.station->start();
        sim_.clock.advanceBy(Splash::kLoadMainAfterMs);
        console_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(console_.get()));
    }

    MainWindow& console() { return *console_; }
    testing::SimStation& sim() { return sim_; }

private:
    testing::SimStation sim_;
    std::unique_ptr<MainWindow> console_;
};

} // namespace tov::test
