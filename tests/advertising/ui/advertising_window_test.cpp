/*
 * Tests the advertising window together with the playback window, over a station on simulated
 * time. The fixture writes an advertising file listing a wide 800×200 PNG and a tall 300×900 JPEG,
 * builds the station and both windows on it, starts the station and gives the display a 400×400
 * area. The tests drive the windows with real clicks and advance the clock. They then check which
 * picture each PictureView shows and at what size, how the save button's tone follows edits, and
 * that a picture which cannot be decoded leaves the previous one in place.
 */
#include "advertising/ui/advertising_window.h"

#include "advertising/advertising_file.h"
#include "app/station.h"
#include "display/ui/playback_window.h"
#include "media/ui/picture_view.h"
#include "tests/sim_station.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tov {
namespace {

// The advertising window and the playback window over a station on simulated time, with a
// wide PNG and a tall JPEG as the advertising pictures.
class AdvertisingWindowTest : public ::testing::Test {
protected:
    // The ini keys are written before the Station is constructed; the list count of 2 checked
    // later comes from them.
    AdvertisingWindowTest()
    {
        wide_ = sim_.file(QStringLiteral("宽图.png"));
        tall_ = sim_.file(QStringLiteral("高图.jpg"));
        // The pixels are left as they are, because only the sizes matter: they fix the aspect
        // ratios checked later.
        QImage(800, 200, QImage::Format_RGB32).save(wide_);
        QImage(300, 900, QImage::Format_RGB32).save(tall_);
        const QString ad = advertising_file::kFileName;
        sim_.writeIni(ad, QStringLiteral("设置"), QStringLiteral("图片切换时间"), QStringLiteral("5"));
        sim_.writeIni(ad, QStringLiteral("设置"), QStringLiteral("个性音量"), QStringLiteral("60"));
        sim_.writeIni(ad, QStringLiteral("图片文件数量"), QStringLiteral("数量"), QStringLiteral("2"));
        sim_.writeIni(ad, QStringLiteral("图片"), QStringLiteral("0图片路径"), wide_);
        sim_.writeIni(ad, QStringLiteral("图片"), QStringLiteral("1图片路径"), tall_);
        sim_.station = std::make_unique<Station>(sim_.platform, DataFolder(sim_.dir.path()), false);
        window_ = std::make_unique<AdvertisingWindow>(station().advertising(), station().windows());
        playback_ = std::make_unique<PlaybackWindow>(station().displayParts(), station().mainPlayer(), QString());
        station().start();
        // The station is started first and the clock advanced 5 s after that, before any test
        // acts.
        sim_.clock.advanceBy(5000);
        // This 400×400 area is the basis of every expected picture size below.
        station().displayParts().window.setRect(QRect(0, 0, 400, 400));
    }

    Station& station() { return *sim_.station; }
    template <typename T>
    T* find(QWidget* in, const char* name)
    {
        // On a miss this records a failure naming the widget and returns null.
        T* widget = in->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // Waits for the picture decoded off the user-interface thread.
    bool waitForPicture(PictureView* view, const QString& path)
    {
        // qWaitFor keeps processing events while it polls, so the decode result can be delivered;
        // it gives up after 5 s.
        return QTest::qWaitFor([&] { return view->shown() == path; }, 5000);
    }

    testing::SimStation sim_;
    QString wide_;
    QString tall_;
    std::unique_ptr<AdvertisingWindow> window_;
    std::unique_ptr<PlaybackWindow> playback_;
};

TEST_F(AdvertisingWindowTest, playShowsThePicturesInThePlaybackWindowWithTheirShapeKept)
{
    // Visibility is set through the station's window register, and the test checks that the widget
    // follows it.
    station().windows().setVisible(AdvertisingStore::kWindow, true);
    ASSERT_TRUE(window_->isVisible());
    EXPECT_EQ(find<QListWidget>(window_.get(), "ListPic")->count(), 2);

    station().displayParts().window.setVisible(true);
    QTest::mouseClick(find<QPushButton>(window_.get(), "cmdPlay"), Qt::LeftButton);
    // While playing, save is disabled.
    EXPECT_FALSE(find<QPushButton>(window_.get(), "cmdSave")->isEnabled());
    // Advancing by the 5 s switch time brings up the first listed picture.
    sim_.clock.advanceBy(5000);
    auto* area = find<PictureView>(playback_.get(), "picPlay");
    ASSERT_TRUE(waitForPicture(area, wide_));
    // 800×200 fitted into 400×400 scales by 0.5, giving 400×100.
    EXPECT_EQ(area->pictureSize(), QSize(400, 100));
    // The advertising window's own preview, Image2, shows the same picture.
    ASSERT_TRUE(waitForPicture(find<PictureView>(window_.get(), "Image2"), wide_));

    sim_.clock.advanceBy(5000);
    ASSERT_TRUE(waitForPicture(area, tall_));
    // 300×900 scales by 400/900, so its width is 133.3, shown as 133.
    EXPECT_EQ(area->pictureSize(), QSize(133, 400));

    QTest::mouseClick(find<QPushButton>(window_.get(), "imgGGhidefrm"), Qt::LeftButton);
    EXPECT_FALSE(window_->isVisible());
    // Hiding through the window's button also clears the flag in the register.
    EXPECT_FALSE(station().windows().isVisible(AdvertisingStore::kWindow));
}

TEST_F(AdvertisingWindowTest, anEditTurnsTheSaveButtonRedAndASaveBlueAgain)
{
    station().windows().setVisible(AdvertisingStore::kWindow, true);
    auto* save = find<QPushButton>(window_.get(), "cmdSave");
    EXPECT_TRUE(save->styleSheet().contains(AdvertisingWindow::kNormalTone));
    auto* list = find<QListWidget>(window_.get(), "ListPic");
    list->setCurrentRow(1);
    // Moving row 1 to the top reorders the store itself to tall then wide, and the selection
    // follows the picture to row 0.
    QTest::mouseClick(find<QPushButton>(window_.get(), "cmdFreePicMoveTop"), Qt::LeftButton);
    EXPECT_EQ(station().advertising().store.settings().pictures, (QStringList{tall_, wide_}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(save->styleSheet().contains(AdvertisingWindow::kModifiedTone));

    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(save->styleSheet().contains(AdvertisingWindow::kNormalTone));
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(AdvertisingWindowTest, aPictureThatCannotBeDecodedLeavesThePictureBefore)
{
    auto* area = find<PictureView>(playback_.get(), "picPlay");
    // Sized directly to 400×400 so the wide picture shows at 400×100 without the playback layout.
    area->resize(400, 400);
    area->setPicture(wide_);
    ASSERT_TRUE(waitForPicture(area, wide_));
    const QString broken = sim_.file(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content cannot be decoded as a picture.
    file.write("\xFF\xD8\xFF not really a picture");
    file.close();
    // The spy is attached before setPicture, so a quickly emitted signal is not missed.
    QSignalSpy ready(area, &PictureView::pictureReady);
    area->setPicture(broken);
    ASSERT_TRUE(ready.wait(5000));
    // A false first argument marks the failed decode.
    EXPECT_FALSE(ready.first().first().toBool());
    // The size is still the wide picture's 400×100, so it stays on screen.
    EXPECT_EQ(area->pictureSize(), QSize(400, 100));
}

} // namespace
} // namespace tov
