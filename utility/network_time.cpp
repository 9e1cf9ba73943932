/*
 * Runs one clock correction at a time as a small state machine. run moves to Requesting, starts
 * the deadline timer and asks the servers, and answered filters each reply. accept hands the first
 * usable time to the system. The correction ends in finish from clockSet, deadlinePassed or the
 * synchronised shortcut, which sets Done and starts the hide timer; that timer's timeout returns
 * to Idle. state_ and answered_ together make late replies and a late deadline do nothing once a
 * result is in. Replies far from the local clock wait in farAnswers_ until another server agrees
 * or the deadline logs them.
 */
#include "utility/network_time.h"

#include "platform/clock.h"
#include "platform/daytime_client.h"
#include "platform/system_services.h"
#include "platform/trace.h"
#include "station/main_options.h"
#include "station/message_log.h"
#include "station/window_states.h"
#include "utility/daytime_answer.h"
#include "utility/time_servers.h"

#include <cstdlib>

namespace tov {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

NetworkTime::NetworkTime(const Uses& uses, QObject* parent)
    : QObject(parent), u_(uses), deadline_(uses.clock.createSingleShot(QStringLiteral("Timer2"), kDeadlineMs, this)),
      hide_(uses.clock.createSingleShot(QStringLiteral("Timer3"), kHideAfterMs, this))
{
    connect(deadline_, &platform::Timer::timeout, this, &NetworkTime::deadlinePassed);
    // Idle comes only after the hide delay, so newDay during that delay does not start another
    // correction.
    connect(hide_, &platform::Timer::timeout, this, [this] {
        state_ = State::Idle;
        if (u_.windows.isVisible(kWindow))
            u_.windows.setVisible(kWindow, false);
    });
    if (u_.daytime)
        connect(u_.daytime, &platform::DaytimeClient::answered, this, &NetworkTime::answered);
}

void NetworkTime::startUp()
{
    if (u_.options.isOn(kOption))
        run();
}

// Once a day keeps a station that runs for months within a second of the servers. A
// correction that itself moved the clock past midnight must not ask the servers again.
void NetworkTime::newDay()
{
    if (u_.options.isOn(kOption) && state_ == State::Idle)
        run();
}

void NetworkTime::optionChanged(bool on)
{
    if (!on)
        return;
    u_.windows.setVisible(kWindow, true);
    run();
}

void NetworkTime::run()
{
    // Cancels any request still out, stops both timers and clears the far answers, so a run
    // started during another run or during its shown result begins afresh.
    if (u_.daytime)
        u_.daytime->cancel();
    deadline_->stop();
    hide_->stop();
    state_ = State::Requesting;
    answered_ = false;
    farAnswers_.clear();
    // When the system already keeps its clock synchronised, no server is asked. The outcome still
    // goes through finish, so the window hides later.
    if (u_.system.clockSynchronised()) {
        const QString text = QStringLiteral("系统已自动同步时间，网络校时不改动系统时间");
        u_.log.append(u_.log.stamped(text));
        finish(text + QLatin1Char('\n'), QStringLiteral("synchronised"));
        return;
    }
    setMessage(QStringLiteral("开始校时..."));
    u_.trace.record(QStringLiteral("net_time"), {{"state", "requesting"}});
    deadline_->start();
    if (u_.daytime)
        u_.daytime->ask(TimeServers::read(u_.controlFile));
}

void NetworkTime::answered(const QString& server, const QByteArray& text)
{
    if (state_ != State::Requesting || answered_)
        return;
    const std::optional<DaytimeAnswer> answer = readDaytimeAnswer(text);
    // Unreadable or unhealthy replies are dropped; other servers may still answer before the
    // deadline.
    if (!answer || !answer->healthy)
        return;
    const QDateTime network = answer->utc.toLocalTime();
    // The offset is positive when the server is ahead: a local 10:00:00 against a network 10:00:30
    // gives 30.
    const FarAnswer sighting{server, network, u_.clock.now().secsTo(network)};
    // Server A at +90000 s is held. Server B at +90003 s is confirmed (3 ≤ 5), and B's time is the
    // one accepted. Further answers from A alone never confirm A.
    if (std::abs(sighting.offsetSecs) > kLargeCorrectionSecs && !confirmed(sighting)) {
        farAnswers_.append(sighting);
        return;
    }
    accept(network);
}

// Another server's answer moves the clock by the same amount, give or take a few seconds.
bool NetworkTime::confirmed(const FarAnswer& answer) const
{
    for (const FarAnswer& earlier : farAnswers_)
        if (earlier.server != answer.server && std::abs(earlier.offsetSecs - answer.offsetSecs) <= kAgreementSecs)
            return true;
    return false;
}

void NetworkTime::accept(const QDateTime& network)
{
    // Set before the system call, so any answer or deadline arriving while the clock is being set
    // is ignored.
    answered_ = true;
    deadline_->stop();
    u_.daytime->cancel();
    warnAboutDrift(network);
    // The system answers through the callback; an empty refusal means the clock was set.
    u_.system.setClock(network, [this, network](const QString& refusal) { clockSet(network, refusal); });
}

void NetworkTime::logDisagreement()
{
    QStringList heard;
    for (const FarAnswer& answer : farAnswers_)
        heard.append(answer.server + QLatin1Char(' ') + answer.network.toString(kTimeFormat));
    u_.log.append(u_.log.stamped(QStringLiteral("网络校时没有改动时间：服务器时间与系统时间相差超过24小时，"
                                                 "没有第二个服务器证实（")
                                 + heard.join(QStringLiteral("；")) + QStringLiteral("）")));
}

void NetworkTime::warnAboutDrift(const QDateTime& network)
{
    const QDateTime local = u_.clock.now();
    // The date and hour are compared as formatted local text, so warnings follow any change of
    // calendar day or hour. Local 23:59:58 against network 00:00:01 gives both warnings for a 3 s
    // difference.
    if (local.toString(kDateFormat) != network.toString(kDateFormat))
        u_.log.append(QStringLiteral("网络日期：") + network.toString(kDateFormat) + QStringLiteral("与系统日期:")
                      + local.toString(kDateFormat) + QStringLiteral(",请检查电脑主板与电池是否正常"));
    if (local.toString(QStringLiteral("HH")) != network.toString(QStringLiteral("HH")))
        u_.log.append(QStringLiteral("网络时间：") + network.toString(QStringLiteral("HH:mm"))
                      + QStringLiteral("与系统时间:") + local.toString(QStringLiteral("HH:mm"))
                      + QStringLiteral(",请检查电脑主板与电池是否正常"));
}

void NetworkTime::clockSet(const QDateTime& network, const QString& refusal)
{
    if (refusal.isEmpty()) {
        u_.trace.record(QStringLiteral("net_time"), {{"state", "set"}, {"time", network.toString(kTimeFormat)}});
        // Adds the success to the message run put up, so the window shows both.
        finish(message_ + QStringLiteral("网络校时已成功! \n"), QString());
        return;
    }
    const QString text = QStringLiteral("网络校时不成功：系统没有设置时间（") + refusal + QStringLiteral("）");
    u_.log.append(u_.log.stamped(text));
    finish(text + QLatin1Char('\n'), QStringLiteral("refused"));
}

void NetworkTime::deadlinePassed()
{
    if (state_ != State::Requesting || answered_)
        return;
    if (u_.daytime)
        u_.daytime->cancel();
    // Only far answers that never found a second server are listed in the log.
    if (!farAnswers_.isEmpty())
        logDisagreement();
    finish(QStringLiteral("网络校时不成功\n"), QStringLiteral("failed"));
}

// The outcome stays in the window for a while, then the window hides.
void NetworkTime::finish(const QString& message, const QString& outcome)
{
    state_ = State::Done;
    setMessage(message);
    // The success path passes no outcome because it has already traced its own entry with the time
    // set.
    if (!outcome.isEmpty())
        u_.trace.record(QStringLiteral("net_time"), {{"state", outcome}});
    hide_->start();
}

void NetworkTime::setMessage(const QString& message)
{
    message_ = message;
    emit messageChanged(message_);
}

} // namespace tov
