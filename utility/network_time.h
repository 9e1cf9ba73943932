#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace tov {
namespace platform {
class Clock;
class DaytimeClient;
class SystemServices;
class Timer;
class Trace;
} // namespace platform

class MainOptions;
class MessageLog;
class WindowStates;

// netTime: corrects the computer's clock from the time servers. All servers are asked at
// once; the first healthy answer sets the clock through the system, in the system's own
// time zone. A correction of more than a day is taken only when a second server agrees with
// it, so that one wrong server cannot move every schedule. The window stays hidden unless
// the operator has just switched the option on.
class NetworkTime : public QObject {
    Q_OBJECT
public:
    static inline const QString kWindow = QStringLiteral("netTime");
    static inline const QString kOption = QStringLiteral("netTimeOnOff");
    static constexpr int kDeadlineMs = 10000; // Timer2
    static constexpr int kHideAfterMs = 5000; // Timer3
    static constexpr qint64 kLargeCorrectionSecs = 24 * 3600;
    static constexpr qint64 kAgreementSecs = 5;

    enum class State { Idle, Requesting, Done };

    struct Uses {
        platform::Clock& clock;
        platform::Trace& trace;
        platform::SystemServices& system;
        platform::DaytimeClient* daytime; // none: no server is reached
        MessageLog& log;
        const MainOptions& options;
        WindowStates& windows;
        QString controlFile;
    };

    explicit NetworkTime(const Uses& uses, QObject* parent = nullptr);

    // After the options are read at start (run_nettime): a correction when the option is on.
    void startUp();
    // A new day: a correction when the option is on and none is under way or just ended.
    void newDay();
    // The operator switched the option; on, a correction runs at once and its window shows.
    void optionChanged(bool on);

    State state() const { return state_; }
    // labMsg: what the correction came to.
    const QString& message() const { return message_; }

signals:
    void messageChanged(const QString& message);

private:
    // A healthy answer that would move the clock by more than a day.
    struct FarAnswer {
        QString server;
        QDateTime network;
        qint64 offsetSecs = 0;
    };

    void run();
    void answered(const QString& server, const QByteArray& text);
    bool confirmed(const FarAnswer& answer) const;
    void accept(const QDateTime& network);
    void logDisagreement();
    void warnAboutDrift(const QDateTime& network);
    void clockSet(const QDateTime& network, const QString& refusal);
    void deadlinePassed();
    void finish(const QString& message, const QString& outcome);
    void setMessage(const QString& message);

    Uses u_;
    platform::Timer* deadline_; // Timer2
    platform::Timer* hide_;     // Timer3
    State state_ = State::Idle;
    bool answered_ = false; // "ok": the first healthy answer is in
    QList<FarAnswer> farAnswers_;
    QString message_;
};

} // namespace tov
