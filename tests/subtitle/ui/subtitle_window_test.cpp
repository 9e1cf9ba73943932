#include "subtitle/ui/subtitle_window.h"

#include "app/station.h"
#include "store/ini_file.h"
#include "tests/sim_station.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

const QString kScroll = u"【SCROLL】.ini"_s;

// The subtitle window over a station whose list holds three subtitles out of start order,
// shown in list loop.
class SubtitleWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<QString, QString> rows[] = {{u"甲"_s, u"09:00:00"_s}, {u"乙"_s, u"07:00:00"_s}, {u"丙"_s, u"08:00:00"_s}};
        for (int i = 0; i < 3; ++i) {
            const QString section = u"Scroll%1"_s.arg(i + 1);
            sim.writeIni(kScroll, section, u"content"_s, rows[i].first);
            sim.writeIni(kScroll, section, u"startTime"_s, rows[i].second);
            sim.writeIni(kScroll, section, u"endTime"_s, u"20:00:00"_s);
            sim.writeIni(kScroll, section, u"startDate"_s, u"2026-12-14"_s);
        }
        for (const auto& [key, value] : {std::pair{u"Manner"_s, u"1"_s}, {u"MOVE"_s, u"5"_s}, {u"JUMP"_s, u"50"_s}})
            sim.writeIni(DataFolder::kControl, u"ZM_SET"_s, key, value);
        sim.start();
        window = std::make_unique<SubtitleWindow>(SubtitleWindow::Uses{sim.station->subtitles(), sim.station->options(),
                                                                       sim.station->windows(), sim.clock, sim.dialogs});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        sim.dialogs.clear();
    }
    QStringList sections() const
    {
        IniFile ini;
        ini.setPath(sim.file(kScroll));
        QStringList names;
        ini.sectionNames(names);
        return names;
    }
    QTableWidget* list() const { return window->findChild<QTableWidget*>(u"MSHFGfont"_s); }
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < list()->rowCount(); ++r)
            out << (list()->item(r, 1) ? list()->item(r, 1)->text() : QString());
        return out;
    }
    QStringList stored() const
    {
        QStringList out;
        IniFile ini;
        ini.setPath(sim.file(kScroll));
        for (const QString& section : sections())
            out << ini.readString(section, u"content"_s);
        return out;
    }
    void clickHeader(int column) const
    {
        QHeaderView* header = list()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    void deleteRow(int row, bool answer)
    {
        list()->selectRow(row);
        sim.dialogs.queueAnswer(answer);
        window->findChild<QPushButton*>(u"cmdDelete"_s)->click();
    }

    testing::SimStation sim{QDateTime(QDate(2026, 12, 14), QTime(8, 0)), false};
    std::unique_ptr<SubtitleWindow> window;
};

// Sorting on the header (answered yes) sorts the list on screen and the stored list alike;
// 删除 then asks, naming the subtitle of the selected row, and removes exactly that one.
TEST_F(SubtitleWindowTest, theListShowsWhatIsStoredAndDeleteNamesTheRowItRemoves)
{
    ASSERT_EQ(shown(), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s}));
    sim.dialogs.queueAnswer(true);
    clickHeader(2);
    EXPECT_EQ(shown(), (QStringList{u"乙"_s, u"丙"_s, u"甲"_s}));
    EXPECT_EQ(stored(), shown());

    deleteRow(0, false);
    ASSERT_FALSE(sim.dialogs.shown().isEmpty()) << "删除 asked nothing";
    EXPECT_EQ(sim.dialogs.shown().last().text, u"确定要删除“乙”这条字幕吗？"_s);
    EXPECT_EQ(stored(), (QStringList{u"乙"_s, u"丙"_s, u"甲"_s})) << "a no removed a subtitle";

    deleteRow(2, true);
    EXPECT_EQ(sim.dialogs.shown().last().text, u"确定要删除“甲”这条字幕吗？"_s);
    EXPECT_EQ(stored(), (QStringList{u"乙"_s, u"丙"_s}));
    EXPECT_EQ(shown(), stored());
}

// Choosing the timed mode asks to sort too; the list on screen follows the answer.
TEST_F(SubtitleWindowTest, choosingTheTimedModeSortsTheListOnScreen)
{
    sim.dialogs.queueAnswer(true);
    window->findChild<QAbstractButton*>(u"OptScrollMode0"_s)->click();
    EXPECT_EQ(shown(), (QStringList{u"乙"_s, u"丙"_s, u"甲"_s}));
    EXPECT_EQ(stored(), shown());
}

// Every cell of the list, dates included, and every header fits its column: nothing is cut
// to "2026-1…".
TEST_F(SubtitleWindowTest, noCellOrHeaderOfTheListIsCut)
{
    QTableWidget* table = list();
    const auto* view = static_cast<const QAbstractItemView*>(table);
    for (const int c : {0, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(table->horizontalHeaderItem(c)->text().toStdString());
        EXPECT_LE(view->sizeHintForColumn(c), table->columnWidth(c));
        EXPECT_LE(table->horizontalHeader()->sectionSizeHint(c), table->columnWidth(c));
    }
}

// A click into a time or date field and digits typed there set it, as arrows do.
TEST_F(SubtitleWindowTest, typedDigitsEnterTheTimeAndDateFields)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case {
        const char* field;
        const char* typed;
        QString shown;
    };
    const Case cases[] = {
        {"DTPStart", "0930", u"09:30"_s},
        {"DTPend", "1745", u"17:45"_s},
        {"DTP_FontDateEnd", "20270301", u"2027-03-01"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* field = window->findChild<QDateTimeEdit*>(QString::fromLatin1(c.field));
        ASSERT_TRUE(field);
        auto* line = field->findChild<QLineEdit*>();
        // Into the first section, off its left edge, as an operator's click lands.
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->fontMetrics().horizontalAdvance(u"0"_s) + 3, line->height() / 2));
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), c.shown);
    }
}

} // namespace
} // namespace tov::test
