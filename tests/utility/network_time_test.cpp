/*
 * Checks NetworkTime inside a SimStation whose daytime client is a real socket client talking to
 * DaytimeServer instances on 127.0.0.1. Each case calls prepare, which builds a fresh station with
 * the option and the server list written into its control file, and then starts it. Real socket
 * traffic is waited for with waitUntil or settle, while the simulated clock moves only when a test
 * advances it. Outcomes are read from the simulated system's setClock calls, the net_time trace
 * events, the drift warnings in the log and the window's message.
 */
#include "platform/socket_daytime_client.h"
#include "station/message_log.h"
#include "station/window_states.h"
#include "tests/qt_printers.h"
#include "tests/sim_station.h"
#include "tests/utility/daytime_server.h"
#include "utility/network_time.h"
#include "utility/time_servers.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <vector>
#include <memory>

namespace tov {
namespace {

using testing::DaytimeServer;
using testing::nistLine;
using testing::SimStation;
using testing::settle;
using testing::waitUntil;
using Piece = DaytimeServer::Piece;

const QByteArray kAnswer = "\n56679 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) *\n";
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Parses a local wall time in kFormat, which is read in the zone that TZ sets for the test.
QDateTime local(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), kFormat); }

// The station in China's time zone, its network time pointed at servers on 127.0.0.1.
class NetworkTimeTest : public ::testing::Test {
protected:
    // TZ is set and tzset is called so that the C library and the station read times as UTC+8.
    void SetUp() override
    {
        oldZone_ = qgetenv("TZ");
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }
    void TearDown() override
    {
        // The station is destroyed before TZ is restored, so it never runs in another zone.
        sim_.reset();
        qputenv("TZ", oldZone_);
        tzset();
    }

    // Each call replaces the previous station and destroys it; the new station uses client_ for
    // real sockets and has the option and the comma-joined servers written into its control file
    // before start is called.
    SimStation& prepare(const char* startTime, const QStringList& servers, bool on = true)
    {
        sim_ = std::make_unique<SimStation>(local(startTime));
        sim_->platform.daytime = &client_;
        sim_->writeIni(DataFolder::kControl, QStringLiteral("netTime"), NetworkTime::kOption,
                       on ? QStringLiteral("1") : QStringLiteral("0"));
        sim_->writeIni(DataFolder::kControl, TimeServers::kSection, TimeServers::kKey, servers.join(QLatin1Char(',')));
        return *sim_;
    }

    SimStation& sim() { return *sim_; }
    NetworkTime& netTime() { return sim_->station->utility().netTime; }

    // Clock changes are read as the setClock calls recorded by the simulated system.
    QStringList clockSets() const { return sim_->system.calls.filter(QStringLiteral("setClock")); }
    QStringList outcomes() const
    {
        QStringList states;
        for (const SimStation::Event& e : sim_->eventsOf(QStringLiteral("net_time")))
            states.append(e.fields.value(QStringLiteral("state")).toString());
        return states;
    }
    // Drift warnings are the log lines that carry the motherboard-and-battery advice.
    QStringList driftLines() const
    {
        return sim_->station->log().text().split(QLatin1Char('\n')).filter(QStringLiteral("请检查电脑主板与电池是否正常"));
    }
    bool done() { return netTime().state() == NetworkTime::State::Done; }

    platform::SocketDaytimeClient client_;

private:
    std::unique_ptr<SimStation> sim_;
    QByteArray oldZone_;
};

// The first healthy answer sets the clock in the system's time zone (here UTC + 8), crossing
// midnight when the answer is between 23:00 and 24:00 UTC, and warns of a wrong date or hour.
TEST_F(NetworkTimeTest, aHealthyAnswerSetsTheClockInLocalTime)
{
    // Worked numbers: 03:12:45 UTC is 11:12:45 here; from 09:30 only the hour differs and from
    // 2014-01-21 11:20 only the date differs, so each gives one warning; 23:30 UTC on the 22nd is
    // 07:30 on the 23rd, with the same date and hour as 07:20, so it gives none.
    const struct {
        const char* name;
        const char* start;
        QByteArray answer;
        const char* setTo;
        QStringList warnings;
    } cases[] = {
        {"clock nearly right", "2014-01-22 11:05:00", kAnswer, "2014-01-22 11:12:45", {}},
        {"hour wrong", "2014-01-22 09:30:00", kAnswer, "2014-01-22 11:12:45",
         {"网络时间：11:12与系统时间:09:30,请检查电脑主板与电池是否正常"}},
        {"nearly a day behind", "2014-01-21 11:20:00", kAnswer, "2014-01-22 11:12:45",
         {"网络日期：2014-01-22与系统日期:2014-01-21,请检查电脑主板与电池是否正常"}},
        {"23:30 UTC is the next morning here", "2014-01-23 07:20:00",
         "\n56679 14-01-22 23:30:00 00 0 0 612.3 UTC(NIST) *\n", "2014-01-23 07:30:00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One server that answers at once; waitUntil processes real events until the state is
        // Done.
        DaytimeServer server({{c.answer}});
        prepare(c.start, {server.address()}).start();
        ASSERT_TRUE(waitUntil([&] { return done(); }));

        EXPECT_EQ(clockSets(), QStringList{QStringLiteral("setClock(%1)").arg(QLatin1String(c.setTo))});
        EXPECT_EQ(sim().clock.now(), local(c.setTo));
        EXPECT_EQ(driftLines(), c.warnings);
        // The start-up correction ends with the success message and the events requesting, then
        // set.
        EXPECT_EQ(netTime().message(), QStringLiteral("开始校时...网络校时已成功! \n"));
        EXPECT_EQ(outcomes(), (QStringList{"requesting", "set"}));
        EXPECT_FALSE(sim().station->windows().isVisible(NetworkTime::kWindow)) << "the start-up correction shows nothing";
    }
}

// Builds a NIST line for 22 January of the given year at the given UTC time.
QByteArray utcLine(int year, const char* time)
{
    return nistLine(QDateTime(QDate(year, 1, 22), QTime::fromString(QLatin1String(time)), QTimeZone::utc()));
}

// One server may be wrong: a correction of more than a day is taken only when a second server
// agrees within a few seconds; otherwise the clock stays and the log names what was heard.
TEST_F(NetworkTimeTest, aCorrectionOfMoreThanADayNeedsASecondServer)
{
    // Worked numbers: 2014 to 2024 is more than a day, so a single far answer is refused; a second
    // server 10 s off does not agree, one 2 s off does, and the clock then takes the second
    // answer, 11:12:47.
    const struct {
        const char* name;
        const char* start;
        QList<QByteArray> answers; // one server each, 200 ms apart
        const char* setTo;         // "" when the clock stays
        QList<std::pair<int, const char*>> heard; // what the disagreement line names: server, time
    } cases[] = {
        {"one server ten years ahead", "2014-01-22 11:05:00", {utcLine(2024, "03:12:45")}, "",
         {{0, "2024-01-22 11:12:45"}}},
        {"ten years ahead, then a server near the clock", "2014-01-22 11:05:00",
         {utcLine(2024, "03:12:45"), utcLine(2014, "03:12:45")}, "2014-01-22 11:12:45", {}},
        {"two far servers that disagree", "2014-01-22 11:05:00",
         {utcLine(2024, "03:12:45"), utcLine(2004, "03:12:45")}, "",
         {{0, "2024-01-22 11:12:45"}, {1, "2004-01-22 11:12:45"}}},
        {"two far servers 10 s apart", "2014-01-22 11:05:00",
         {utcLine(2024, "03:12:45"), utcLine(2024, "03:12:55")}, "",
         {{0, "2024-01-22 11:12:45"}, {1, "2024-01-22 11:12:55"}}},
        {"flat battery, two servers agree", "2000-01-01 08:00:00",
         {utcLine(2014, "03:12:45"), utcLine(2014, "03:12:47")}, "2014-01-22 11:12:47", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<DaytimeServer>> servers;
        QStringList addresses;
        for (qsizetype i = 0; i < c.answers.size(); ++i) {
            // Server i waits 200·i ms before answering, so the answers arrive in list order.
            servers.push_back(std::make_unique<DaytimeServer>(QList<Piece>{{c.answers[i], int(200 * i)}}));
            addresses.append(servers.back()->address());
        }
        SimStation& s = prepare(c.start, addresses);
        s.start();
        // Waits until the last server is reached or the state is Done, then lets every answer
        // arrive; if the station is still waiting for a second server, advancing the simulated
        // clock by the deadline ends the wait.
        ASSERT_TRUE(waitUntil([&] { return done() || servers.back()->connections() == 1; }));
        settle(300 + 200 * int(c.answers.size()));
        if (!done())
            s.clock.advanceBy(NetworkTime::kDeadlineMs);
        ASSERT_TRUE(waitUntil([&] { return done(); }));

        const QStringList disagreements =
            s.station->log().text().split(QLatin1Char('\n')).filter(QStringLiteral("没有第二个服务器证实"));
        if (QLatin1String(c.setTo).isEmpty()) {
            EXPECT_TRUE(clockSets().isEmpty());
            EXPECT_EQ(outcomes(), (QStringList{"requesting", "failed"}));
            ASSERT_EQ(disagreements.size(), 1);
            // The disagreement line names each server's address followed by the local time it
            // gave.
            for (const auto& [server, time] : c.heard)
                EXPECT_TRUE(disagreements[0].contains(addresses[server] + QLatin1Char(' ') + QLatin1String(time)))
                    << disagreements[0].toStdString();
        } else {
            EXPECT_EQ(clockSets(), QStringList{QStringLiteral("setClock(%1)").arg(QLatin1String(c.setTo))});
            EXPECT_TRUE(disagreements.isEmpty());
        }
    }
}

// Nothing but a whole healthy answer within 10 s sets the clock; the rest ends in
// "网络校时不成功" when the deadline passes.
TEST_F(NetworkTimeTest, answersThatAreNotWholeHealthyAndInTimeLeaveTheClockAlone)
{
    const struct {
        const char* name;
        QList<Piece> answer;
        bool late = false;
    } cases[] = {
        {"unhealthy", {{"\n56679 14-01-22 03:12:45 00 0 1 612.3 UTC(NIST) *\n"}}},
        {"garbled", {{"\n56679 14-01-22 03:1?:45 00 0 0 612.3 UTC(NIST) *\n"}}},
        {"cut short", {{kAnswer.left(25)}}},
        {"a date that does not exist", {{"\n56000 14-02-30 03:12:45 00 0 0 612.3 UTC(NIST) *\n"}}},
        {"silence", {}},
        {"after the deadline", {{kAnswer}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DaytimeServer server(c.answer);
        // A held answer goes out only on release, which comes after the deadline.
        if (c.late)
            server.hold();
        SimStation& s = prepare("2014-01-22 11:05:00", {server.address()});
        s.start();
        ASSERT_TRUE(waitUntil([&] { return server.connections() == 1; }));
        settle(300);
        EXPECT_EQ(netTime().state(), NetworkTime::State::Requesting);

        // The deadline passes on the simulated clock; the held answer is released only afterwards,
        // so it arrives too late.
        s.clock.advanceBy(NetworkTime::kDeadlineMs);
        server.release();
        settle(300);
        EXPECT_EQ(netTime().message(), QStringLiteral("网络校时不成功\n"));
        EXPECT_TRUE(clockSets().isEmpty());
        EXPECT_EQ(s.clock.now(), local("2014-01-22 11:05:15")) << "start-up 5 s, deadline 10 s";
        EXPECT_EQ(outcomes(), (QStringList{"requesting", "failed"}));
    }
}

// An answer that arrives in two pieces is read whole; a server that closes after the first
// piece gave no answer.
TEST_F(NetworkTimeTest, aSplitAnswerCountsOnlyWhenItsPiecesMakeALine)
{
    // Sends the first 20 bytes and the rest 150 ms later; the second server below sends only the
    // first piece and closes, which is no answer.
    DaytimeServer whole({{kAnswer.left(20)}, {kAnswer.mid(20), 150}});
    prepare("2014-01-22 11:05:00", {whole.address()}).start();
    ASSERT_TRUE(waitUntil([&] { return done(); }));
    EXPECT_EQ(clockSets(), QStringList{QStringLiteral("setClock(2014-01-22 11:12:45)")});

    DaytimeServer half({{kAnswer.left(20)}});
    SimStation& s = prepare("2014-01-22 11:05:00", {half.address()});
    s.start();
    ASSERT_TRUE(waitUntil([&] { return half.connections() == 1; }));
    settle(300);
    // Only the deadline ends the half answer.
    s.clock.advanceBy(NetworkTime::kDeadlineMs);
    EXPECT_TRUE(clockSets().isEmpty());
    EXPECT_EQ(netTime().message(), QStringLiteral("网络校时不成功\n"));
}

// All servers are asked at once and the first healthy answer wins; a server that refuses
// the connection, an unhealthy one and a later healthy one change nothing.
TEST_F(NetworkTimeTest, onlyTheFirstHealthyAnswerCounts)
{
    // The unhealthy server answers at once, first after 100 ms and second after 600 ms; the closed
    // address comes from a server destroyed at the end of the block, so nothing listens on its
    // port.
    DaytimeServer unhealthy({{"\n56679 14-01-22 05:00:00 00 0 1 612.3 UTC(NIST) *\n"}});
    DaytimeServer first({{kAnswer, 100}});
    DaytimeServer second({{"\n56679 14-01-22 04:00:00 00 0 0 612.3 UTC(NIST) *\n", 600}});
    QString closed;
    {
        DaytimeServer gone;
        closed = gone.address();
    }
    prepare("2014-01-22 11:05:00", {closed, unhealthy.address(), second.address(), first.address()}).start();
    ASSERT_TRUE(waitUntil([&] { return done(); }));
    // Settles long enough for the 600 ms answer to arrive after Done; it must not set the clock a
    // second time.
    settle(1000);

    EXPECT_EQ(first.connections(), 1);
    EXPECT_EQ(second.connections(), 1);
    EXPECT_EQ(clockSets(), QStringList{QStringLiteral("setClock(2014-01-22 11:12:45)")});
    EXPECT_EQ(sim().clock.now(), local("2014-01-22 11:12:45"));
}

// A system that refuses to set its clock is named, in the window and the log; a system that
// keeps its own time is left to it and no server is asked.
TEST_F(NetworkTimeTest, theSystemHasTheLastWord)
{
    DaytimeServer server({{kAnswer}});
    SimStation& refusing = prepare("2014-01-22 11:05:00", {server.address()});
    // The simulated system refuses setClock with this reason; the clock stays at the start time
    // plus the 5 s start-up pause.
    refusing.system.clockRefusal = QStringLiteral("Interactive authentication required.");
    refusing.start();
    ASSERT_TRUE(waitUntil([&] { return done(); }));
    const QString refusal = QStringLiteral("网络校时不成功：系统没有设置时间（Interactive authentication required.）");
    EXPECT_EQ(netTime().message(), refusal + QLatin1Char('\n'));
    EXPECT_TRUE(refusing.station->log().text().endsWith(QStringLiteral("[2014-01-22 11:05:05]") + refusal));
    EXPECT_EQ(refusing.clock.now(), local("2014-01-22 11:05:05"));
    EXPECT_FALSE(refusing.station->log().text().contains(QStringLiteral("已成功")));
    EXPECT_EQ(outcomes(), (QStringList{"requesting", "refused"}));

    // Preparing again destroys the refusing station; the synchronised station never connects, so
    // the count stays at the earlier 1.
    SimStation& synchronised = prepare("2014-01-22 11:05:00", {server.address()});
    synchronised.system.synchronised = true;
    synchronised.start();
    settle(300);
    EXPECT_EQ(server.connections(), 1) << "only the refusing station asked";
    EXPECT_TRUE(clockSets().isEmpty());
    EXPECT_TRUE(synchronised.station->log().text().endsWith(
        QStringLiteral("[2014-01-22 11:05:05]系统已自动同步时间，网络校时不改动系统时间")));
    EXPECT_EQ(outcomes(), QStringList{"synchronised"});
}

// Off, nothing is asked at start; switched on by the operator, the window shows the
// correction and hides 5 s after its outcome.
TEST_F(NetworkTimeTest, switchingTheOptionOnCorrectsAtOnceInSight)
{
    DaytimeServer server;
    // live builds each answer from the simulated clock, so the correction lands on the clock's own
    // time.
    server.live = [this] { return nistLine(sim().clock.now()); };
    SimStation& s = prepare("2014-01-22 11:05:00", {server.address()}, false);
    s.start();
    settle(300);
    EXPECT_EQ(server.connections(), 0);

    // Switching the option on corrects at once and shows the window with the starting message.
    s.station->options().setOn(NetworkTime::kOption, true);
    EXPECT_TRUE(s.station->windows().isVisible(NetworkTime::kWindow));
    EXPECT_EQ(netTime().message(), QStringLiteral("开始校时..."));
    ASSERT_TRUE(waitUntil([&] { return done(); }));
    EXPECT_EQ(clockSets().size(), 1);
    // The window stays open until kHideAfterMs after the outcome: still visible 100 ms short of
    // it, hidden once it is reached.
    s.clock.advanceBy(NetworkTime::kHideAfterMs - 100);
    EXPECT_TRUE(s.station->windows().isVisible(NetworkTime::kWindow));
    s.clock.advanceBy(100);
    EXPECT_FALSE(s.station->windows().isVisible(NetworkTime::kWindow));

    s.station->options().setOn(NetworkTime::kOption, false);
    settle(200);
    EXPECT_EQ(server.connections(), 1) << "switching off asks nothing";
}

// Each new day corrects the clock again, except when the correction itself has just
// carried the clock over midnight.
TEST_F(NetworkTimeTest, midnightCorrectsAgainButNotRightAfterACorrection)
{
    DaytimeServer server;
    server.live = [this] { return nistLine(sim().clock.now()); };
    // Starts a minute before midnight; running the clock past 00:00:01 makes the daily correction,
    // with a second connection and a second setClock.
    SimStation& daily = prepare("2014-01-22 23:59:00", {server.address()});
    daily.start();
    ASSERT_TRUE(waitUntil([&] { return server.connections() == 1 && done(); }));
    daily.clock.runUntil(local("2014-01-23 00:00:01"));
    ASSERT_TRUE(waitUntil([&] { return server.connections() == 2 && done(); }));
    EXPECT_EQ(clockSets().size(), 2);

    // 16:00:30 UTC is 00:00:30 local, so the correction from 23:59:55 carries the clock over
    // midnight; both date and hour differ, giving two warnings, and the 20 s that follow bring no
    // new request.
    DaytimeServer ahead({{"\n56679 14-01-22 16:00:30 00 0 0 612.3 UTC(NIST) *\n"}});
    SimStation& crossing = prepare("2014-01-22 23:59:50", {ahead.address()});
    crossing.start();
    ASSERT_TRUE(waitUntil([&] { return done(); }));
    EXPECT_EQ(crossing.clock.now(), local("2014-01-23 00:00:30"));
    crossing.clock.advanceBy(20000);
    settle(300);
    EXPECT_EQ(ahead.connections(), 1);
    EXPECT_EQ(driftLines().size(), 2);
}

} // namespace
} // namespace tov
