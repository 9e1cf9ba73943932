/*
 * Wires a temporary data folder's control ini through MainOptions into OverlayState, together with
 * a simulated clock, a trace recorder, scripted dialogs and window states. Tests write ini keys
 * first, then call restore, which loads the options as a start-up does and returns the overlay.
 * The tests cover checking and storing the logo position against the 800 × 600 playback size, the
 * clock text, reading, choosing and storing the clock font, and the overlay window following the
 * playback window.
 */
#include "display/clock_text.h"
#include "display/overlay_state.h"
#include "platform/recording_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/auto_start.h"
#include "station/main_options.h"
#include "station/message_log.h"
#include "station/window_states.h"
#include "store/ini_file.h"
#include "tests/trace_recorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tov;

namespace {

// The file name the rig's helpers, MainOptions and OverlayState all use inside the temporary
// folder.
const QString kControl = QStringLiteral("【CONTROL】.ini");
const QString kChecks = QStringLiteral("复选控制");
const QString kFont = QStringLiteral("时间字体");

// The options of a data folder and the overlay that follows them; the playback window
// fields hold 800 × 600.
struct OverlayRig {
    QString file(const QString& name) const { return dir.filePath(name); }
    // Each call opens a fresh IniFile on the path, so write and stored go straight to what is on
    // disk.
    void write(const QString& section, const QString& key, const QString& value) const
    {
        IniFile ini;
        ini.setPath(file(kControl));
        ini.writeString(section, key, value);
    }
    QString stored(const QString& section, const QString& key) const
    {
        IniFile ini;
        ini.setPath(file(kControl));
        return ini.readString(section, key);
    }
    // The options as the start-up restores them.
    OverlayState& restore()
    {
        options.load();
        return overlay;
    }

    // Members are built in declaration order. dir must come first because log, options and overlay
    // take paths from file(), and trace must precede everything that records into it.
    QTemporaryDir dir;
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0))};
    platform::Trace trace{clock};
    tov::testing::TraceRecorder recorder{trace};
    platform::ScriptedDialogs dialogs{&trace};
    platform::RecordingSystemServices system;
    MessageLog log{file(QStringLiteral("【PLAYLOG】.txt")), clock, trace};
    AutoStart autoStart{system, dialogs, log};
    MainOptions options{file(kControl), file(QStringLiteral("【TIMERSET】.ini")), trace, dialogs, log, autoStart};
    WindowStates windows{trace};
    // The lambda's 800 × 600 is the range the logo position is checked against.
    OverlayState overlay{options, dialogs, trace, windows, file(kControl), [] { return QSize(800, 600); }};
};

TEST(OverlayLogo, positionOutsideThePlaybackSizeOrNotANumberIsRefused)
{
    struct Case {
        const char* top;
        const char* left;
        bool accepted;
    } cases[] = {{"10", "20", true},  {"600", "800", true}, {"601", "0", false}, {"0", "801", false},
                 {"abc", "0", false}, {"0", "", false},     {" 5 ", "7", true},  {"-3", "7", true}};
    for (const Case& c : cases) {
        OverlayRig rig;
        OverlayState& overlay = rig.restore();
        const QString top = QString::fromLatin1(c.top);
        const QString left = QString::fromLatin1(c.left);
        // Counts option writes before the call, so a refusal can be shown to add none.
        const qsizetype writesBefore = rig.recorder.traced(QStringLiteral("option")).size();

        EXPECT_EQ(overlay.applyLogoOption(true, top, left), c.accepted) << c.top << "," << c.left;
        EXPECT_EQ(overlay.logoShown(), c.accepted);
        if (c.accepted) {
            // The top is stored trimmed, so " 5 " is stored as "5".
            EXPECT_EQ(rig.stored(QStringLiteral("LOGO顶边"), QStringLiteral("LOGOTop")), top.trimmed());
            EXPECT_EQ(rig.stored(QStringLiteral("LOGO左边"), QStringLiteral("LOGOLeft")), left);
            EXPECT_EQ(rig.stored(kChecks, QStringLiteral("台标LOGO")), QStringLiteral("1"));
            // The point is (left, top), with left as x.
            EXPECT_EQ(overlay.logoPosition(), QPoint(left.toInt(), top.trimmed().toInt()));
            EXPECT_TRUE(rig.dialogs.messageTexts().isEmpty());
        } else {
            EXPECT_EQ(rig.dialogs.messageTexts(), QStringList{OverlayState::kRangeMessage});
            EXPECT_EQ(rig.recorder.traced(QStringLiteral("option")).size(), writesBefore) << "nothing is saved";
        }
    }
}

TEST(OverlayLogo, switchingOffHidesTheLogoAndKeepsItsPosition)
{
    OverlayRig rig;
    rig.write(kChecks, QStringLiteral("台标LOGO"), QStringLiteral("1"));
    rig.write(QStringLiteral("LOGO顶边"), QStringLiteral("LOGOTop"), QStringLiteral("30"));
    rig.write(QStringLiteral("LOGO左边"), QStringLiteral("LOGOLeft"), QStringLiteral("40"));
    OverlayState& overlay = rig.restore();
    ASSERT_TRUE(overlay.logoShown()) << "restored at start";
    EXPECT_EQ(overlay.logoPosition(), QPoint(40, 30));

    // Switching off succeeds whatever the fields hold, and the new 50/60 is not stored.
    EXPECT_TRUE(overlay.applyLogoOption(false, QStringLiteral("50"), QStringLiteral("60")));
    EXPECT_FALSE(overlay.logoShown());
    EXPECT_EQ(rig.stored(kChecks, QStringLiteral("台标LOGO")), QStringLiteral("0"));
    EXPECT_EQ(overlay.logoPosition(), QPoint(40, 30)) << "only switching on stores the fields";

    // Shown events carry left and top; the hide event carries only the flag.
    EXPECT_EQ(rig.recorder.traced(QStringLiteral("overlay")), (QList<QJsonObject>{{{"what", "logo"}, {"shown", true}, {"left", 40}, {"top", 30}},
                                          {{"what", "logo"}, {"shown", false}}}));
}

TEST(OverlayClock, textWithAndWithoutTheDate)
{
    const QDate day(2026, 12, 14);
    struct Case {
        QTime time;
        bool withDate;
        // Seconds are dropped without rounding, so 23:59:59 gives "23:59 ". The time keeps a
        // trailing space, and the date is separated from it by two spaces.
        const char* text;
    } cases[] = {{{9, 5, 7}, false, "09:05 "},
                 {{9, 5, 7}, true, "2026-12-14  09:05 "},
                 {{23, 59, 59}, false, "23:59 "},
                 {{0, 0, 0}, true, "2026-12-14  00:00 "}};
    for (const Case& c : cases)
        EXPECT_EQ(clockText(QDateTime(day, c.time), c.withDate), QString::fromLatin1(c.text)) << c.text;
}

TEST(OverlayClock, restoredClockReadsItsFontWithoutOpeningTheSettings)
{
    OverlayRig rig;
    rig.write(kChecks, QStringLiteral("时间显示"), QStringLiteral("1"));
    rig.write(kChecks, QStringLiteral("is_DateShow"), QStringLiteral("1"));
    // Both "True" and "true" read as true. Size keeps its fraction, and ForeColor is a decimal
    // number.
    for (const auto& [key, value] : {std::pair{"Name", "Noto Sans"}, {"Size", "20.5"}, {"Bold", "True"},
                                     {"Italic", "False"}, {"Underline", "true"}, {"FontStrikethru", "False"},
                                     {"ForeColor", "255"}})
        rig.write(kFont, QString::fromLatin1(key), QString::fromLatin1(value));
    OverlayState& overlay = rig.restore();

    EXPECT_TRUE(overlay.clockShown());
    EXPECT_TRUE(overlay.dateShown());
    EXPECT_EQ(overlay.clockFont(), (platform::StoredFont{QStringLiteral("Noto Sans"), 20.5, true, false, true, false, 255}));

    QList<bool> settingsShown;
    // Connected after restore, so only the two switches below are recorded: off emits false and on
    // emits true.
    QObject::connect(&overlay, &OverlayState::clockSettingsWanted, [&](bool shown) { settingsShown << shown; });
    rig.options.setOn(QStringLiteral("时间显示"), false);
    EXPECT_FALSE(overlay.clockShown());
    EXPECT_EQ(settingsShown, QList<bool>{false}) << "closes with the clock";
    rig.options.setOn(QStringLiteral("时间显示"), true);
    EXPECT_TRUE(overlay.clockShown());
    EXPECT_EQ(settingsShown, (QList<bool>{false, true})) << "switched on by the operator";
}

TEST(OverlayClock, aFaceThatCannotBeAppliedKeepsTheInitialFont)
{
    OverlayRig rig;
    rig.write(kChecks, QStringLiteral("时间显示"), QStringLiteral("1"));
    // Without a Name, nothing of the stored face is used. The written size 10 is dropped and the
    // initial 36 returns.
    rig.write(kFont, QStringLiteral("Size"), QStringLiteral("10"));
    rig.write(kFont, QStringLiteral("ForeColor"), QStringLiteral("0"));
    const platform::StoredFont font = rig.restore().clockFont();
    EXPECT_EQ(font, OverlayState::initialClockFont());
    EXPECT_EQ(font, (platform::StoredFont{QStringLiteral("黑体"), 36, false, false, false, false, 0xFFFFFF}));
}

TEST(OverlayClock, aChosenFontIsStoredAndReadBackAndACancelChangesNothing)
{
    OverlayRig rig;
    OverlayState& overlay = rig.restore();
    // With no font queued, the scripted dialog cancels, and neither the font nor the ini changes.
    overlay.chooseClockFont(); // nothing queued: cancelled
    EXPECT_EQ(overlay.clockFont(), OverlayState::initialClockFont());
    EXPECT_TRUE(rig.stored(kFont, QStringLiteral("Name")).isEmpty());

    const platform::StoredFont chosen{QStringLiteral("楷体"), 28, false, true, false, true, 65280};
    rig.dialogs.queueFont(chosen);
    overlay.chooseClockFont();
    EXPECT_EQ(overlay.clockFont(), chosen);
    // Booleans are stored as "True"/"False" and the colour as its decimal value.
    EXPECT_EQ(rig.stored(kFont, QStringLiteral("Italic")), QStringLiteral("True"));
    EXPECT_EQ(rig.stored(kFont, QStringLiteral("Bold")), QStringLiteral("False"));
    EXPECT_EQ(rig.stored(kFont, QStringLiteral("ForeColor")), QStringLiteral("65280"));

    // Another start on the same options shows the clock in the chosen font.
    OverlayRig again;
    // The copied file carries the font section; the clock switch is also written before restore
    // reads it.
    ASSERT_TRUE(QFile::copy(rig.file(kControl), again.file(kControl)));
    again.write(kChecks, QStringLiteral("时间显示"), QStringLiteral("1"));
    EXPECT_EQ(again.restore().clockFont(), chosen);
}

TEST(OverlayVisibility, followsThePlaybackWindow)
{
    OverlayRig rig;
    for (bool visible : {true, false}) {
        // Setting the playback window's visibility sets the overlay window to the same value, and
        // that change is traced under the overlay window's name.
        rig.windows.setVisible(OverlayState::kPlaybackWindow, visible);
        EXPECT_EQ(rig.windows.isVisible(OverlayState::kWindow), visible);
    }
    bool overlayTraced = false;
    for (const QJsonObject& e : rig.recorder.traced(QStringLiteral("window")))
        overlayTraced |= e.value(QStringLiteral("name")).toString() == OverlayState::kWindow;
    EXPECT_TRUE(overlayTraced);
}

} // namespace
