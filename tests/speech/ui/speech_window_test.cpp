/*
 * Drives a SpeechWindow over a started simulated station, pressing its buttons and keys and
 * reading widgets back by object name. The simulated clock is advanced by hand to let speaking
 * start and end, and the enabled state of the text buttons and Stop follows it. Closing or Escape
 * hides the window and clears its visibility in the station's window registry. The background path
 * field, the character count label and the column layout of the waiting list are checked as well.
 */
#include "speech/ui/speech_window.h"

#include "app/station.h"
#include "tests/qt_printers.h"
#include "tests/sim_station.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tov {
namespace {

using testing::SimStation;

// Unlike the editor tests, no tasks or scripts are written, so the station starts on an empty
// folder.
class SpeechWindowTest : public ::testing::Test {
protected:
    SpeechWindowTest()
    {
        sim.start();
        window = std::make_unique<SpeechWindow>(SpeechWindow::Uses{
            sim.station->speech(), sim.station->status(), sim.station->windows(), sim.clock, sim.dialogs, {}});
    }

    // A missing widget records a failure with its name and returns nullptr.
    template <typename T>
    T* find(const char* name) const
    {
        T* widget = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Which of the text buttons and the Stop button can be pressed.
    QList<bool> enabledButtons() const
    {
        QList<bool> enabled;
        for (const char* name : {"cmdSpeak", "cmdSaveWav", "cmdOpenWav", "cmdImport", "cmdClear", "cmdStop"})
            enabled.append(find<QPushButton>(name)->isEnabled());
        return enabled;
    }
    // Sets the main text box directly instead of typing key by key.
    void type(const QString& text) { find<QPlainTextEdit>("MainTxtBox")->setPlainText(text); }

    SimStation sim{QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0))};
    std::unique_ptr<SpeechWindow> window;
};

// The entries are in the order that enabledButtons reads them: five text buttons and then Stop.
const QList<bool> kIdle{true, true, true, true, true, false};
const QList<bool> kActive{false, false, false, false, false, true};

TEST_F(SpeechWindowTest, buttonsFollowTheSpeechAndStopEndsIt)
{
    EXPECT_EQ(enabledButtons(), kIdle);
    find<QCheckBox>("chkMTone")->setChecked(false);
    type(QStringLiteral("欢迎光临本店，今天全场八折"));
    QTest::mouseClick(find<QPushButton>("cmdSpeak"), Qt::LeftButton);
    // The button state is read only after the clock has moved, once the window has reacted to the
    // speech starting.
    sim.clock.advanceBy(100);
    EXPECT_EQ(enabledButtons(), kActive);

    QTest::mouseClick(find<QPushButton>("cmdStop"), Qt::LeftButton);
    EXPECT_EQ(enabledButtons(), kIdle);

    type(QStringLiteral("你好"));
    QTest::mouseClick(find<QPushButton>("cmdSpeak"), Qt::LeftButton);
    sim.clock.advanceBy(100);
    EXPECT_EQ(enabledButtons(), kActive);
    sim.clock.advanceBy(1000); // the engine has finished the two characters
    EXPECT_EQ(enabledButtons(), kIdle);
}

TEST_F(SpeechWindowTest, showsTheWrongBackgroundPathInRedAndClearResetsTheText)
{
    find<QCheckBox>("chkMTone")->setChecked(false);
    auto* path = find<QLineEdit>("txtBG_path");
    path->setText(QStringLiteral("/nowhere/bed.mp3"));
    // setText does not emit textEdited, so the signal is sent by hand, as a user's edit would send
    // it.
    emit path->textEdited(path->text());
    type(QStringLiteral("请注意"));
    QTest::mouseClick(find<QPushButton>("cmdSpeak"), Qt::LeftButton);
    EXPECT_EQ(path->text(), QStringLiteral("路径错误：/nowhere/bed.mp3"));
    EXPECT_TRUE(path->styleSheet().contains(QStringLiteral("255, 0, 0")));
    // While the text is being spoken the label has a leading space before the count of three
    // characters.
    EXPECT_EQ(find<QLabel>("Label14")->text(), QStringLiteral(" 字数:3"));

    // Clear is disabled while speaking, so the clock is run on until the speech has ended.
    sim.clock.advanceBy(5000);
    QTest::mouseClick(find<QPushButton>("cmdClear"), Qt::LeftButton);
    EXPECT_EQ(find<QPlainTextEdit>("MainTxtBox")->toPlainText(), QString());
    EXPECT_EQ(find<QLabel>("Label14")->text(), QStringLiteral("字数:"));
}

TEST_F(SpeechWindowTest, closingHidesAndTheDictionaryEditorIsNotAvailable)
{
    // The window is shown through the station's registry, so the later checks also see the
    // registry follow the close.
    sim.station->windows().setVisible(SpeechWindow::kName, true);
    EXPECT_TRUE(window->isVisible());
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(sim.station->windows().isVisible(SpeechWindow::kName));

    QTest::mouseClick(find<QPushButton>("cmdDictionary"), Qt::LeftButton);
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{QStringLiteral("该库没有发音编辑器")});
}

TEST_F(SpeechWindowTest, escapeHidesItLikeItsHideImage)
{
    sim.station->windows().setVisible(SpeechWindow::kName, true);
    QTest::keyClick(find<QPlainTextEdit>("MainTxtBox"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(sim.station->windows().isVisible(SpeechWindow::kName));
}

// At the window's own size every shown column of today's list fits, "状态" and "次数" included.
TEST_F(SpeechWindowTest, theWaitingListShowsItsStatusColumnWithoutScrolling)
{
    sim.station->windows().setVisible(SpeechWindow::kName, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* table = find<QTableView>("HF_WaitList");
    const QHeaderView* header = table->horizontalHeader();
    // Both columns must have a width and end within the viewport; the window was exposed first so
    // the header has its real sizes.
    for (const int column : {int(WaitList::Status), int(WaitList::Frequency)}) {
        EXPECT_GT(header->sectionSize(column), 0) << column;
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), table->viewport()->width())
            << column;
    }
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
}

} // namespace
} // namespace tov
