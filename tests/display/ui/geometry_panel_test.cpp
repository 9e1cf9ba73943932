/*
 * Builds a Station on a SimStation, a GeometryPanel bound to the station's views and geometry, and
 * the main window's PreviewPane, then starts the station and advances past the splash so the main
 * part loads. Typing in the playback-size fields turns the save button red, and saving turns it
 * blue again and moves the playback window. The tests also cover size presets and restore. The
 * full-screen preview opens from the preview pane's check box and closes on a key, a click,
 * another window becoming active or the pane stopping. Only one follower, small or full-screen,
 * runs at a time.
 */
#include "app/station.h"
#include "app/ui/main_window_style.h"
#include "display/ui/full_screen_preview.h"
#include "display/ui/geometry_panel.h"
#include "display/ui/preview_pane.h"
#include "display/ui/preview_surface.h"
#include "tests/sim_station.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tov {
namespace {

using testing::SimStation;

// The geometry panel and the main window's preview over a started station on simulated time.
struct PanelFixture : ::testing::Test {
    SimStation sim;
    std::unique_ptr<GeometryPanel> panel;
    std::unique_ptr<PreviewPane> preview;

    PanelFixture()
    {
        sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), false);
        Station& s = *sim.station;
        panel = std::make_unique<GeometryPanel>(GeometryPanel::Uses{.views = s.displayParts().views, .geometry = s.displayParts().geometry});
        // The connection is made before start() so the panel receives the sizes when the main part
        // loads.
        QObject::connect(&s, &Station::mainLoaded, panel.get(), &GeometryPanel::showLoadedScreenSizes);
        panel->setStyleSheet(look::mainWindowStyleSheet());
        panel->show();
        preview = std::make_unique<PreviewPane>(PreviewUses{s.platform(), s.displayParts(), s.queue(), s.mainPlayer(),
                                                            s.folder().file(PreviewSurface::kBackgroundFile)});
        preview->show();
        sim.station->start();
        // Advancing by the splash delay makes the station load its main part and emit mainLoaded.
        sim.clock.advanceBy(Splash::kLoadMainAfterMs);
    }

    ~PanelFixture() override
    {
        // The preview goes before the panel, and both go before sim, which owns the station they
        // refer to.
        preview.reset();
        panel.reset();
    }

    template <typename T>
    T* find(QWidget* in, const char* name) const
    {
        // A missing child is recorded as a non-fatal failure and nullptr is returned to the
        // caller.
        T* w = in->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            ADD_FAILURE() << "no " << name;
        return w;
    }

    // The colour of the button's face, beside its text.
    static QColor face(QPushButton* button)
    {
        // The button is grabbed as rendered, then one pixel is sampled at x 6 halfway down, left
        // of the text.
        return button->grab().toImage().pixelColor(6, button->height() / 2);
    }

    FullScreenPreview* fullScreen() const
    {
        // The window is found by objectName and visibility among top-level widgets, so it returns
        // nullptr once the full-screen preview is closed or hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmFullMV") && w->isVisible())
                return static_cast<FullScreenPreview*>(w);
        return nullptr;
    }
};

TEST_F(PanelFixture, typingTurnsSaveRedAndSavingTurnsItBlueAndMovesThePlaybackWindow)
{
    auto* save = find<QPushButton>(panel.get(), "cmdSavePlaySize");
    auto* left = find<QLineEdit>(panel.get(), "txtPlayLeft");
    EXPECT_EQ(left->text(), "0");
    // Blue (0, 128, 204) marks saved fields and red marks unsaved edits.
    EXPECT_EQ(face(save), QColor(0, 128, 204));

    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("1920"));
    EXPECT_EQ(face(save), QColor(255, 0, 0));

    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(face(save), QColor(0, 128, 204));
    // Saving a left edge of 1920 moves the playback window there while it keeps the stored 1024 by
    // 768 size, and the window is shown.
    EXPECT_EQ(sim.station->displayParts().window.rect(), QRect(1920, 0, 1024, 768));
    EXPECT_TRUE(sim.station->displayParts().window.isVisible());
}

TEST_F(PanelFixture, aPresetFillsTheSizeFieldsAndRestoreBringsBackTheStoredOnes)
{
    auto* width = find<QLineEdit>(panel.get(), "txtPlayWidth");
    auto* height = find<QLineEdit>(panel.get(), "txtPlayHeight");
    auto* save = find<QPushButton>(panel.get(), "cmdSavePlaySize");
    EXPECT_TRUE(find<QRadioButton>(panel.get(), "OptSizeSet1")->isChecked());

    // Preset 3 fills 1920 by 1200 without saving, so the button turns red. Restore then reloads
    // the stored 1024 by 768 and rechecks preset 1.
    QTest::mouseClick(find<QRadioButton>(panel.get(), "OptSizeSet3"), Qt::LeftButton);
    EXPECT_EQ(width->text(), "1920");
    EXPECT_EQ(height->text(), "1200");
    EXPECT_EQ(face(save), QColor(255, 0, 0));

    QTest::mouseClick(find<QPushButton>(panel.get(), "cmdRestorePlaySize"), Qt::LeftButton);
    EXPECT_EQ(width->text(), "1024");
    EXPECT_EQ(height->text(), "768");
    EXPECT_TRUE(find<QRadioButton>(panel.get(), "OptSizeSet1")->isChecked());
    EXPECT_EQ(face(save), QColor(0, 128, 204));
}

TEST_F(PanelFixture, theFullScreenPreviewClosesOnAKeyOrAClickAndTheSmallPreviewResumes)
{
    // Both ways of leaving run in turn on the same pane, so the second pass also checks that the
    // full-screen preview opens again after a close.
    const std::function<void(QWidget*)> leave[] = {
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); },
        [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 20)); },
    };
    auto* full = find<QCheckBox>(preview.get(), "chkFullMV");
    preview->start();
    for (const auto& act : leave) {
        full->setChecked(true);
        FullScreenPreview* window = fullScreen();
        ASSERT_NE(window, nullptr);
        // Opening full screen stops the small follower and starts the full-screen one, so the two
        // never run together.
        EXPECT_FALSE(preview->follower().running());
        EXPECT_TRUE(window->follower().running());

        act(window);
        EXPECT_EQ(fullScreen(), nullptr);
        EXPECT_FALSE(full->isChecked());
        EXPECT_TRUE(preview->follower().running());
    }
}

TEST_F(PanelFixture, anotherWindowBecomingActiveClosesTheFullScreenPreview)
{
    auto* full = find<QCheckBox>(preview.get(), "chkFullMV");
    preview->start();
    full->setChecked(true);
    FullScreenPreview* window = fullScreen();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    // The focus watch runs on the simulated clock: one period with the full-screen window active
    // leaves it open.
    sim.clock.advanceBy(FullScreenPreview::kFocusWatchMs);
    ASSERT_NE(fullScreen(), nullptr);

    QWidget other;
    other.show();
    // Once a different window is active, the next watch period closes the full-screen preview,
    // unchecks the box and resumes the small follower.
    QApplication::setActiveWindow(&other);
    sim.clock.advanceBy(FullScreenPreview::kFocusWatchMs);
    EXPECT_EQ(fullScreen(), nullptr);
    EXPECT_FALSE(full->isChecked());
    EXPECT_TRUE(preview->follower().running());
}

TEST_F(PanelFixture, leavingThePreviewStopsItAndClosesTheFullScreenPreview)
{
    auto* full = find<QCheckBox>(preview.get(), "chkFullMV");
    preview->start();
    full->setChecked(true);
    ASSERT_NE(fullScreen(), nullptr);

    // Stopping the pane also closes the full-screen window and leaves neither follower running.
    preview->stop();
    EXPECT_EQ(fullScreen(), nullptr);
    EXPECT_FALSE(full->isChecked());
    EXPECT_FALSE(preview->follower().running());
}

// The preview follows only while someone can see it: its tab open and the console on screen.
TEST_F(PanelFixture, thePreviewFollowsOnlyWhileItsTabIsOpenAndOnScreen)
{
    preview->hide(); // the console hidden to the notification area
    preview->start();
    EXPECT_FALSE(preview->follower().running()) << "opened while hidden";
    preview->show();
    EXPECT_TRUE(preview->follower().running()) << "shown with its tab open";
    preview->hide();
    EXPECT_FALSE(preview->follower().running()) << "hidden again";
    preview->stop();
    preview->show();
    EXPECT_FALSE(preview->follower().running()) << "shown after its tab was left";
}

} // namespace
} // namespace tov
