/*
 * Tests the password hashing helpers, then AdminPassword over a simulated station. It covers
 * checks and changes, upgrading a plain stored password to a digest, an installer-stored master
 * code, and the gate on the tray icon and on a second copy. It also covers the growing wait after
 * repeated wrong entries and keeping secrets out of logs, messages and traces. Table cases call
 * fresh() so no stored password or counter carries over.
 */
#include "station/window_states.h"
#include "store/ini_file.h"
#include "tests/sim_station.h"
#include "utility/admin_password.h"
#include "utility/password_hash.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

namespace tov {
namespace {

using testing::SimStation;

const QString kSection = AdminPassword::kSection;

// A digest starts with "pbkdf2-sha256$" and splits on '$' into at least four fields; hashing the
// same password twice must differ.
TEST(PasswordHash, digestsAreSaltedAndOnlyTheirPasswordMatches)
{
    const QString digest = hashPassword(QStringLiteral("店长8866"));
    EXPECT_TRUE(digest.startsWith(QLatin1String("pbkdf2-sha256$")));
    EXPECT_FALSE(digest.contains(QStringLiteral("店长8866")));
    EXPECT_NE(hashPassword(QStringLiteral("店长8866")), digest) << "no salt";
    EXPECT_TRUE(passwordMatches(QStringLiteral("店长8866"), digest));
    for (const char* other : {"店长8867", "店长8866 ", "", "店长"})
        EXPECT_FALSE(passwordMatches(QString::fromUtf8(other), digest)) << other;

    const QStringList parts = digest.split(QLatin1Char('$'));
    // Each malformed value comes from the real digest: the fourth field dropped, the first or
    // second replaced, the third made "!!", or the fourth cut to 20 characters. Each must fail
    // even for the right password.
    const QString malformed[] = {
        QString(), QStringLiteral("店长8866"), parts.mid(0, 3).join(QLatin1Char('$')),
        QStringList{QStringLiteral("md5"), parts[1], parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("0"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("999999999"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], parts[1], QStringLiteral("!!"), parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], parts[1], parts[2], parts[3].left(20)}.join(QLatin1Char('$')),
    };
    for (const QString& stored : malformed)
        EXPECT_FALSE(passwordMatches(QStringLiteral("店长8866"), stored)) << stored.toStdString();
}

class AdminPasswordTest : public ::testing::Test {
protected:
    AdminPasswordTest() { fresh(); }

    // Builds a new SimStation, so each case starts from a newly built station rather than what
    // earlier cases stored.
    void fresh()
    {
        sim_ = std::make_unique<SimStation>();
        sim_->start();
    }

    // Writes straight into the control table, bypassing AdminPassword, as an older release's
    // stored value would appear.
    void writePassword(const QString& key, const QString& value) const
    {
        sim_->writeIni(DataFolder::kControl, kSection, key, value);
    }
    // Reads the raw stored value, so tests can see whether the plain or the digest key is filled.
    QString stored(const QString& key) const
    {
        IniFile ini;
        ini.setPath(sim_->file(DataFolder::kControl));
        return ini.readWhole(kSection, key);
    }

    AdminPassword& password() { return sim_->station->utility().password; }
    bool windowShown() const { return sim_->station->windows().isVisible(AdminPassword::kWindow); }
    QStringList messages() const { return sim_->dialogs.messageTexts(); }

    std::unique_ptr<SimStation> sim_;
};

// Check mode: the entry as typed against the stored password without its surrounding blanks.
TEST_F(AdminPasswordTest, checkTable)
{
    const struct {
        const char* name;
        const char* plain;  // an older release's value, or nothing
        const char* hashed; // set through a change first, or nothing
        const char* entry;
        bool passes;
    } cases[] = {
        {"right entry", nullptr, "8866", "8866", true},
        {"wrong entry", nullptr, "8866", "8867", false},
        {"empty entry", nullptr, "8866", "", false},
        {"entry with a trailing blank", nullptr, "8866", "8866 ", false},
        {"blanks typed around a new password are not part of it", nullptr, " 8866 ", "8866", true},
        {"older plain value", "8866", nullptr, "8866", true},
        {"older plain value stored with blanks", "  8866 ", nullptr, "8866", true},
        {"older plain value, entry with its blanks", " 8866", nullptr, " 8866", false},
        {"older plain value, wrong entry", "8866", nullptr, "866", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (c.plain)
            writePassword(AdminPassword::kPlainKey, QString::fromUtf8(c.plain));
        // A change with an empty old password sets the first password.
        if (c.hashed)
            password().change(QString(), QString::fromUtf8(c.hashed), QString::fromUtf8(c.hashed));
        sim_->dialogs.clear();
        // With a password in force, guard() returns false and shows the window; a passing check
        // hides it again.
        ASSERT_TRUE(password().required());
        ASSERT_FALSE(password().guard());
        ASSERT_TRUE(windowShown());

        // The entry is not trimmed but the stored value is: a stored " 8866" accepts "8866" and
        // refuses " 8866".
        password().check(QString::fromUtf8(c.entry));
        EXPECT_EQ(!windowShown(), c.passes);
        EXPECT_EQ(messages(), c.passes ? QStringList() : QStringList{QStringLiteral("密码不正确,请重新输入！")});
    }
}

// Change mode: the old password as typed, two equal new ones (blanks around them dropped).
TEST_F(AdminPasswordTest, changeTable)
{
    const struct {
        const char* name;
        const char* before; // set through a change first, or nothing
        const char* oldEntry;
        const char* newEntry;
        const char* confirmation;
        const char* message;
        const char* after; // what the check accepts afterwards, or nothing when none is asked
    } cases[] = {
        {"first password", nullptr, "", "8866", "8866", "更改成功！", "8866"},
        {"first password, blanks around", nullptr, "", " 8866", "8866 ", "更改成功！", "8866"},
        {"a blank for no old password", nullptr, " ", "8866", "8866", "原密码不正确！，请重新输入", nullptr},
        {"new password", "8866", "8866", "1234", "1234", "更改成功！", "1234"},
        {"wrong old password", "8866", "886", "1234", "1234", "原密码不正确！，请重新输入", "8866"},
        {"old password with a blank", "8866", "8866 ", "1234", "1234", "原密码不正确！，请重新输入", "8866"},
        {"confirmation differs", "8866", "8866", "1234", "1243", "两次新密码不相同，请重新输入！", "8866"},
        {"empty new password removes it", "8866", "8866", "", "", "更改成功！", nullptr},
        {"blank new password removes it", "8866", "8866", "  ", " ", "更改成功！", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (c.before)
            password().change(QString(), QString::fromUtf8(c.before), QString::fromUtf8(c.before));
        // Change mode must be entered first; a successful change goes back to Check mode and
        // closes the window.
        password().openForChange();
        sim_->dialogs.clear();

        password().change(QString::fromUtf8(c.oldEntry), QString::fromUtf8(c.newEntry), QString::fromUtf8(c.confirmation));
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        const bool changed = QString::fromUtf8(c.message) == QStringLiteral("更改成功！");
        EXPECT_EQ(windowShown(), !changed) << "a change closes the window, a refusal keeps it";
        EXPECT_EQ(password().mode(), changed ? AdminPassword::Mode::Check : AdminPassword::Mode::Change);

        // Only an empty or all-blank new password leaves none in force; a wrong old password or a
        // differing confirmation keeps the earlier one, or none.
        EXPECT_EQ(password().required(), c.after != nullptr);
        if (!c.after)
            continue;
        ASSERT_FALSE(password().guard());
        password().check(QString::fromUtf8(c.after));
        EXPECT_FALSE(windowShown()) << "the password in force is " << c.after;
    }
}

// A plain password of an older release gives way to its digest at the first check or change
// that it passes; a failed one leaves it.
TEST_F(AdminPasswordTest, plainPasswordIsReplacedByItsDigest)
{
    writePassword(AdminPassword::kPlainKey, QStringLiteral("8866"));
    password().guard();
    // A failed check leaves the plain value where it is and writes no digest.
    password().check(QStringLiteral("1111"));
    EXPECT_EQ(stored(AdminPassword::kPlainKey), QStringLiteral("8866"));
    EXPECT_TRUE(stored(AdminPassword::kDigestKey).isEmpty());

    // The passing check clears the plain key and stores a digest of the same password.
    password().check(QStringLiteral("8866"));
    EXPECT_TRUE(stored(AdminPassword::kPlainKey).isEmpty());
    EXPECT_TRUE(passwordMatches(QStringLiteral("8866"), stored(AdminPassword::kDigestKey)));
    password().guard();
    password().check(QStringLiteral("8866"));
    EXPECT_FALSE(windowShown());

    fresh();
    writePassword(AdminPassword::kPlainKey, QStringLiteral("8866"));
    // A passing change also clears the plain key, storing the new password's digest.
    password().change(QStringLiteral("8866"), QStringLiteral("1234"), QStringLiteral("1234"));
    EXPECT_TRUE(stored(AdminPassword::kPlainKey).isEmpty());
    EXPECT_TRUE(passwordMatches(QStringLiteral("1234"), stored(AdminPassword::kDigestKey)));
}

// No code opens the station unless the installer stored one; a stored one opens it in place
// of the password but never changes the password.
TEST_F(AdminPasswordTest, masterCodeOnlyWhereInstalled)
{
    password().change(QString(), QStringLiteral("8866"), QStringLiteral("8866"));
    // With no master code stored, no guess opens the gate.
    for (const char* guess : {"00000000000", "12345678901", "88888888888"}) {
        password().guard();
        password().check(QString::fromLatin1(guess));
        EXPECT_TRUE(windowShown()) << guess;
    }

    // The master code is stored only as a digest, like the password.
    writePassword(AdminPassword::kMasterKey, hashPassword(QStringLiteral("40088812345")));
    password().check(QStringLiteral("40088812345"));
    EXPECT_FALSE(windowShown());
    password().openForChange();
    sim_->dialogs.clear();
    // The master code passes a check but is refused as the old password of a change.
    password().change(QStringLiteral("40088812345"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("原密码不正确！，请重新输入")});
}

// The notification icon of a hidden station asks first; the right password opens the window
// "主控播音" chooses. With no password, or a window in sight, the icon acts at once.
TEST_F(AdminPasswordTest, theNotificationIconAsksBeforeOpening)
{
    Station& station = *sim_->station;
    // With no password set, a left click shows the console at once without opening the password
    // window.
    EXPECT_EQ(station.trayClicked(TrayButton::Left), TrayAction::ShowMain);
    EXPECT_FALSE(windowShown());
    station.windows().setVisible(WindowStates::kMain, false);

    for (bool speechFirst : {false, true}) {
        SCOPED_TRACE(speechFirst ? "主控播音 on" : "主控播音 off");
        fresh();
        Station& s = *sim_->station;
        // TTSmainForm (主控播音) decides which window a passing check opens: kMain when off,
        // TTSAppMain when on.
        s.options().setOn(QStringLiteral("TTSmainForm"), speechFirst);
        password().change(QString(), QStringLiteral("8866"), QStringLiteral("8866"));
        s.windows().setVisible(WindowStates::kMain, false);

        EXPECT_EQ(s.trayClicked(TrayButton::Right), TrayAction::AskPassword);
        EXPECT_TRUE(windowShown());
        EXPECT_EQ(password().mode(), AdminPassword::Mode::Check);
        // A wrong entry opens neither window.
        password().check(QStringLiteral("0000"));
        EXPECT_FALSE(s.windows().isVisible(WindowStates::kMain));
        password().check(QStringLiteral("8866"));
        EXPECT_FALSE(windowShown());
        EXPECT_EQ(s.windows().isVisible(WindowStates::kMain), !speechFirst);
        EXPECT_EQ(s.windows().isVisible(QStringLiteral("TTSAppMain")), speechFirst);
        // Once a window is visible, the icon no longer asks.
        EXPECT_NE(s.trayClicked(TrayButton::Left), TrayAction::AskPassword) << "a window is in sight";
    }
}

// A second copy started on the folder brings the first forward through the same gate as the
// icon: a hidden station asks for the password, one in sight just comes to the front.
TEST_F(AdminPasswordTest, aSecondCopyOpensAHiddenStationOnlyThroughThePassword)
{
    Station& s = *sim_->station;
    password().change(QString(), QStringLiteral("8866"), QStringLiteral("8866"));
    s.windows().setVisible(WindowStates::kMain, false);
    QSignalSpy raised(&s, &Station::activationRequested);

    // The knock is the second copy's request; while the console is hidden it only opens the
    // password window and emits no activationRequested.
    sim_->system.knock();
    EXPECT_FALSE(s.windows().isVisible(WindowStates::kMain)) << "the console opened without the password";
    EXPECT_TRUE(windowShown());
    password().check(QStringLiteral("0000"));
    EXPECT_FALSE(s.windows().isVisible(WindowStates::kMain));
    password().check(QStringLiteral("8866"));
    EXPECT_TRUE(s.windows().isVisible(WindowStates::kMain));
    EXPECT_EQ(raised.count(), 0);

    // With the console visible the knock raises it once and opens no password window.
    sim_->system.knock();
    EXPECT_FALSE(windowShown()) << "the console is in sight";
    EXPECT_EQ(raised.count(), 1);
}

// A few wrong entries are answered at once; after them each try waits longer, whatever is
// typed, and every wrong entry is counted in the message log without what was typed.
TEST_F(AdminPasswordTest, wrongEntriesInARowMakeTheNextTryWait)
{
    password().change(QString(), QStringLiteral("8866"), QStringLiteral("8866"));
    password().guard();
    sim_->dialogs.clear();
    const QString refused = QStringLiteral("密码不正确,请重新输入！");
    const QString wait = QStringLiteral("密码错误次数过多，请稍后再试！");
    // Each of the free tries only gets the refusal, with no wait.
    for (int i = 1; i <= AdminPassword::kFreeTries; ++i)
        password().check(QStringLiteral("0000"));
    EXPECT_EQ(messages(), QStringList(AdminPassword::kFreeTries, refused)) << "the free tries are answered at once";

    // After the fifth wrong entry 2 s, after the sixth 4 s.
    for (const int waitMs : {AdminPassword::kFirstWaitMs, 2 * AdminPassword::kFirstWaitMs}) {
        SCOPED_TRACE(waitMs);
        sim_->dialogs.clear();
        // During a wait even the right password gets the wait message; one millisecond short of
        // the wait it is still refused.
        password().check(QStringLiteral("8866"));
        sim_->clock.advanceBy(waitMs - 1);
        password().check(QStringLiteral("8866"));
        EXPECT_EQ(messages(), (QStringList{wait, wait}));
        EXPECT_TRUE(windowShown()) << "the right password went through while it had to wait";
        sim_->clock.advanceBy(1);
        // A wrong entry right after the first wait ends makes the next wrong entry in a row,
        // doubling the wait to 2 × kFirstWaitMs.
        if (waitMs == AdminPassword::kFirstWaitMs)
            password().check(QStringLiteral("1234"));
    }
    password().check(QStringLiteral("8866"));
    EXPECT_FALSE(windowShown());

    // Only wrong entries are logged: kFreeTries + 1 lines, the free tries plus "1234". The right
    // password refused during a wait adds none.
    const QStringList counted = sim_->station->log().text().split(QLatin1Char('\n')).filter(QStringLiteral("管理员密码"));
    ASSERT_EQ(counted.size(), AdminPassword::kFreeTries + 1);
    EXPECT_TRUE(counted.last().endsWith(QStringLiteral("管理员密码输入错误（连续第6次）"))) << counted.last().toStdString();
    for (const char* typed : {"0000", "1234", "8866"})
        EXPECT_FALSE(sim_->station->log().text().contains(QLatin1String(typed)));

    // The right password at 624 reset the count, so the next wrong entry is logged as the first.
    password().guard();
    password().check(QStringLiteral("0000"));
    EXPECT_TRUE(sim_->station->log().text().endsWith(QStringLiteral("管理员密码输入错误（连续第1次）")))
        << "a right entry starts the count again";
}

// Neither a password nor its digest reaches the message log, the trace or a message.
TEST_F(AdminPasswordTest, secretsStayOutOfLogAndTrace)
{
    writePassword(AdminPassword::kPlainKey, QStringLiteral("old-secret"));
    password().guard();
    password().check(QStringLiteral("old-secret"));
    password().openForChange();
    password().change(QStringLiteral("old-secret"), QStringLiteral("new-secret"), QStringLiteral("new-secret"));
    password().guard();
    password().check(QStringLiteral("wrong-secret"));
    password().check(QStringLiteral("new-secret"));

    const QString digest = stored(AdminPassword::kDigestKey);
    ASSERT_FALSE(digest.isEmpty());
    QString everything = sim_->station->log().text() + messages().join(QLatin1Char('\n'));
    for (const SimStation::Event& e : sim_->events)
        everything += QString::fromUtf8(QJsonDocument(e.fields).toJson());
    // "secret" occurs in all three passwords; the whole digest and its fourth field are checked
    // separately.
    for (const QString& secret : {QStringLiteral("secret"), digest, digest.section(QLatin1Char('$'), 3)})
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString();
}

} // namespace
} // namespace tov
