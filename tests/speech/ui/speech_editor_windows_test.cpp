/*
 * Drives the speech window's editor dialogs through their widgets over a simulated station, and
 * checks what they show and what they store. The fixture writes one speech task and one script
 * into the station's ini files, starts the station and builds a SpeechWindow over it. Each test
 * then clicks buttons by object name and finds the dialog this opens as a visible top-level
 * widget. Saved values are read back from disk. File pickers are answered from
 * sim.dialogs.queueFiles, so what an import takes is fixed in advance, and
 * sim.dialogs.messageTexts shows whether a message box was raised.
 */
#include "app/station.h"
#include "speech/ui/background_music_window.h"
#include "speech/ui/speech_window.h"
#include "store/ini_file.h"
#include "tests/qt_printers.h"
#include "tests/sim_station.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace tov {
namespace {

using namespace Qt::StringLiterals;

// The speech window over a station whose table holds one task starting 09:00:05, and the
// script library one script.
class SpeechEditorWindowsTest : public ::testing::Test {
protected:
    // The files are written before sim.start() so the station finds them when it starts. The
    // speech store is then loaded explicitly, before the window is built over it, so the table
    // already holds the task.
    SpeechEditorWindowsTest()
    {
        sim.writeIni(u"【TTS】.ini"_s, u"TTS1"_s, u"TTS_Name"_s, u"报时"_s);
        // The start's seconds, 05, are what the editor shows as the priority "5" in the first
        // test.
        for (const auto& [key, value] : {std::pair{u"TTS_TimeStart"_s, u"09:00:05"_s}, {u"TTS_TimeEnd"_s, u"10:00:00"_s},
                                         {u"TTS_DateStart"_s, u"2026-01-01"_s}, {u"TTS_DateEnd"_s, u"2026-12-31"_s},
                                         {u"TTS_Week"_s, u"一二三四五六日"_s}, {u"TTS_Interval"_s, u"0"_s}, {u"TTS_Speaker"_s, u"yue"_s},
                                         {u"TTS_Index"_s, u"1"_s}, {u"TTS_Switch"_s, u"开"_s}})
            sim.writeIni(u"【TTS】.ini"_s, u"TTS1"_s, key, value);
        sim.writeIni(u"【PRESENTATION】.ini"_s, u"Presentation1"_s, u"PresentationName"_s, u"早会"_s);
        sim.writeIni(u"【PRESENTATION】.ini"_s, u"Presentation1"_s, u"PresentationIndex"_s, u"1"_s);
        // The text file is named after the script's PresentationName and ends in CRLF; the view
        // shows "ni hao" without the line ending.
        QFile text(sim.file(u"早会.txt"_s));
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("ni hao\r\n");
        text.close();
        sim.start();
        sim.station->speech().store.load();
        window = std::make_unique<SpeechWindow>(SpeechWindow::Uses{
            sim.station->speech(), sim.station->status(), sim.station->windows(), sim.clock, sim.dialogs, {}});
    }

    template <typename T>
    static T* in(QWidget* parent, const char* name)
    {
        // A missing widget records a failure naming the object, and the test goes on with a null
        // pointer.
        T* widget = parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Only a visible top-level widget with that object name counts, so a closed or hidden editor
    // gives nullptr; the tests use this to prove that a dialog closed. qobject_cast also gives
    // nullptr when the widget is not a QDialog.
    static QDialog* dialog(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return qobject_cast<QDialog*>(w);
        return nullptr;
    }
    // A fresh IniFile is read on each call, so the result is what a save wrote to disk, not
    // anything the window keeps in memory.
    QString stored(const QString& key) const
    {
        IniFile table;
        table.setPath(sim.file(u"【TTS】.ini"_s));
        return table.readWhole(u"TTS1"_s, key);
    }

    testing::SimStation sim{QDateTime(QDate(2026, 12, 14), QTime(8, 0)), false};
    std::unique_ptr<SpeechWindow> window;
};

// An opened task shows its voice by display name and its priority; its start keeps the
// stored seconds while the picker's hour and minute stay, and a changed start gets the new
// priority digit only.
TEST_F(SpeechEditorWindowsTest, anOpenedTaskKeepsItsStartAndTakesTheNewPriority)
{
    auto* table = in<QTableWidget>(window.get(), "TTS_HFGD_M");
    table->selectRow(0);
    in<QPushButton>(window.get(), "cmdTTS_Edit")->click();
    QDialog* editor = dialog(u"frmTTSModify"_s);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), u"编辑播音任务"_s);
    // The stored speaker "yue" is shown under its display name, not as the stored code.
    EXPECT_EQ(in<QComboBox>(editor, "cboVoice")->currentText(), u"粤语"_s);
    EXPECT_EQ(in<QComboBox>(editor, "cboPriority")->currentText(), u"5"_s);
    in<QPlainTextEdit>(editor, "txtTTS_Content")->setPlainText(u"现在是 %Time"_s);
    // The count covers the text as typed: the three characters, the space and the five of "%Time"
    // make 9.
    EXPECT_EQ(in<QLabel>(editor, "lblTTS_Count")->text(), u"共：9字 （250字 / 分钟）"_s);
    in<QComboBox>(editor, "cboPriority")->setCurrentText(u"2"_s);
    // The signal is emitted directly, as a user's pick would be. The stored speaker afterwards is
    // the code for this display name.
    in<QComboBox>(editor, "cboVoice")->textActivated(u"中文普通话"_s);
    in<QPushButton>(editor, "cmdSave")->click();
    // An empty list means the save raised no message box.
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList());
    // Only the seconds change with priority 2: 09:00:05 becomes 09:00:02, and the hour and minute
    // stay.
    EXPECT_EQ(stored(u"TTS_TimeStart"_s), u"09:00:02"_s);
    EXPECT_EQ(stored(u"TTS_Speaker"_s), u"cmn-latn-pinyin"_s);
    EXPECT_EQ(dialog(u"frmTTSModify"_s), nullptr);

    table->selectRow(0);
    in<QPushButton>(window.get(), "cmdTTS_Edit")->click();
    editor = dialog(u"frmTTSModify"_s);
    ASSERT_TRUE(editor);
    // The picker is given 09:30 with zero seconds; the saved start still carries the priority in
    // its seconds, giving 09:30:02.
    in<QTimeEdit>(editor, "dtpTimeStart")->setTime(QTime(9, 30));
    in<QPushButton>(editor, "cmdSave")->click();
    EXPECT_EQ(stored(u"TTS_TimeStart"_s), u"09:30:02"_s);
}

// A recording as content locks the box until "重新编辑"; a view cannot be saved.
TEST_F(SpeechEditorWindowsTest, aRecordingLocksTheContent)
{
    in<QPushButton>(window.get(), "cmdTTS_New")->click();
    QDialog* editor = dialog(u"frmTTSModify"_s);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), u"新建播音任务"_s);
    auto* content = in<QPlainTextEdit>(editor, "txtTTS_Content");
    // The next file dialog will return this path, so the import takes it without a real picker.
    sim.dialogs.queueFiles({u"/srv/voice/OPEN.WAV"_s});
    in<QPushButton>(editor, "cmdImportWav")->click();
    EXPECT_EQ(content->toPlainText(), u"/srv/voice/OPEN.WAV"_s);
    EXPECT_TRUE(content->isReadOnly());
    // Re-editing empties the box as well as unlocking it; the recording path does not stay as
    // text.
    in<QPushButton>(editor, "cmdReEdit")->click();
    EXPECT_TRUE(content->toPlainText().isEmpty());
    EXPECT_FALSE(content->isReadOnly());
    in<QPushButton>(editor, "cmdCancel")->click();
    EXPECT_EQ(dialog(u"frmTTSModify"_s), nullptr);

    auto* table = in<QTableWidget>(window.get(), "TTS_HFGD_M");
    table->selectRow(0);
    // The signal is emitted directly, like a double click on a row; this opens the task read-only.
    emit table->cellDoubleClicked(0, 1);
    editor = dialog(u"frmTTSModify"_s);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), u"查看播音任务"_s);
    EXPECT_FALSE(in<QPushButton>(editor, "cmdSave")->isEnabled());
    editor->close();
}

// The script editor's modes, and "创建任务" handing the script to a new speech task.
TEST_F(SpeechEditorWindowsTest, aScriptBecomesANewTask)
{
    // Index 1 is the scripts tab; its buttons are used from here on.
    in<QTabWidget>(window.get(), "SSTab1")->setCurrentIndex(1);
    in<QPushButton>(window.get(), "cmdP_New")->click();
    QDialog* editor = dialog(u"frmPresentation"_s);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), u"增加文稿"_s);
    EXPECT_FALSE(in<QPushButton>(editor, "cmdListen")->isEnabled());
    editor->close();

    in<QTableWidget>(window.get(), "HFGd_Presentation")->selectRow(0);
    in<QPushButton>(window.get(), "cmdP_View")->click();
    editor = dialog(u"frmPresentation"_s);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), u"查看文稿"_s);
    EXPECT_EQ(in<QPlainTextEdit>(editor, "txtContent")->toPlainText(), u"ni hao"_s);
    EXPECT_FALSE(in<QPushButton>(editor, "cmdSave")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(editor, "cmdImportText")->isEnabled());
    // The spaces around the text show that the new task receives it trimmed.
    in<QPlainTextEdit>(editor, "txtContent")->setPlainText(u"  ni hao  "_s);
    // The script editor closes and a task editor opens in its place, with the script's title as
    // the task name.
    in<QPushButton>(editor, "cmdCreateTask")->click();
    EXPECT_EQ(dialog(u"frmPresentation"_s), nullptr);
    QDialog* task = dialog(u"frmTTSModify"_s);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->windowTitle(), u"新建播音任务"_s);
    EXPECT_EQ(in<QLineEdit>(task, "txtTTS_Name")->text(), u"早会"_s);
    EXPECT_EQ(in<QPlainTextEdit>(task, "txtTTS_Content")->toPlainText(), u"ni hao"_s);
    task->close();
}

// Enter in a field of the speech task editor presses no button (an import would take the
// queued file), and digits typed after a click into a time field set it.
TEST_F(SpeechEditorWindowsTest, enterPressesNoButtonAndTypedDigitsSetTheTime)
{
    in<QPushButton>(window.get(), "cmdTTS_New")->click();
    QDialog* editor = dialog(u"frmTTSModify"_s);
    ASSERT_TRUE(editor);
    // Key clicks only reach the fields while the dialog is the active window, so the test waits
    // for that first.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    // The queued file is bait: if Enter pressed the import button, this path would appear in the
    // content box.
    sim.dialogs.queueFiles({u"/srv/voice/OPEN.WAV"_s});
    for (const char* field : {"txtTTS_Name", "txtTTS_Interval", "dtpTimeStart"}) {
        SCOPED_TRACE(field);
        auto* widget = in<QWidget>(editor, field);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_TRUE(in<QPlainTextEdit>(editor, "txtTTS_Content")->toPlainText().isEmpty());
        EXPECT_EQ(dialog(u"frmTTSModify"_s), editor);
    }
    auto* start = in<QTimeEdit>(editor, "dtpTimeStart");
    auto* line = start->findChild<QLineEdit*>();
    // The click lands one digit's width plus 3 pixels in, inside the hour section, so the typed
    // "1415" fills the hour and then the minute.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->fontMetrics().horizontalAdvance(u"0"_s) + 3, line->height() / 2));
    QTest::keyClicks(start, u"1415"_s);
    EXPECT_EQ(start->time(), QTime(14, 15));
    editor->close();
}

// The preset music window shows the stored list each time it opens: what was changed and
// closed without "确定" is gone, what "确定" stored comes back.
TEST_F(SpeechEditorWindowsTest, theBackgroundMusicWindowOpensOnTheStoredList)
{
    // The window is built directly over the station's background music list rather than through
    // the speech window.
    BackgroundMusicWindow music(sim.station->speech().backgroundMusic, sim.dialogs);
    auto* list = in<QListWidget>(&music, "ListBGMusic");
    const auto shown = [list] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    QStringList chosen;
    // Each call reopens the window; a path passed to the callback by "确定" is appended to chosen.
    const auto open = [&] { music.pick([&chosen](const QString& path) { chosen << path; }); };

    open();
    sim.dialogs.queueFiles({u"/m/a.mp3"_s});
    in<QPushButton>(&music, "cmdAdd")->click();
    EXPECT_EQ(shown(), QStringList{u"/m/a.mp3"_s});
    in<QPushButton>(&music, "cmdClose")->click();
    open();
    // Closing without "确定" dropped the added entry, so the stored list is still empty.
    EXPECT_EQ(shown(), QStringList()) << "an entry closed without 确定 came back";

    sim.dialogs.queueFiles({u"/m/a.mp3"_s, u"/m/b.mp3"_s});
    in<QPushButton>(&music, "cmdAdd")->click();
    list->setCurrentRow(1);
    // With row 1 current, "确定" hands back /m/b.mp3 and stores both entries.
    in<QPushButton>(&music, "cmdOK")->click();
    EXPECT_EQ(chosen, QStringList{u"/m/b.mp3"_s});
    open();
    list->setCurrentRow(0);
    in<QPushButton>(&music, "cmdDelete")->click();
    EXPECT_EQ(shown(), QStringList{u"/m/b.mp3"_s});
    in<QPushButton>(&music, "cmdClose")->click();
    // The deletion was closed without "确定", so both stored entries come back.
    open();
    EXPECT_EQ(shown(), (QStringList{u"/m/a.mp3"_s, u"/m/b.mp3"_s}));
    music.close();
}

} // namespace
} // namespace tov
