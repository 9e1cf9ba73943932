#pragma once

#include <QObject>
#include <QString>

namespace tov {
namespace platform {
class Clock;
class Dialogs;
class Timer;
} // namespace platform

class MessageLog;
class WindowStates;

// frmPassWord: the administrator password that guards a hidden station, checked at the
// notification icon and changed from the console. It is kept in the options file as a salted
// digest (key PasswordHash of section Password); a plain value that an older release wrote
// under Password is still accepted and replaced by its digest at the first check or change
// it passes. Whoever installs the station may add a master code, as a digest under
// MasterCodeHash, that opens the station in place of the password (not to change it).
// Neither the entries nor the digests go to the log or the trace. Wrong entries are counted
// in the message log; after a few in a row each further try waits longer.
class AdminPassword : public QObject {
    Q_OBJECT
public:
    static inline const QString kWindow = QStringLiteral("frmPassWord");
    static inline const QString kSection = QStringLiteral("Password");
    static inline const QString kPlainKey = QStringLiteral("Password");
    static inline const QString kDigestKey = QStringLiteral("PasswordHash");
    static inline const QString kMasterKey = QStringLiteral("MasterCodeHash");

    // Wrong entries in a row that are answered at once; after each further one the next try
    // waits kFirstWaitMs, doubled each time up to kLongestWaitMs.
    static constexpr int kFreeTries = 5;
    static constexpr int kFirstWaitMs = 2000;
    static constexpr int kLongestWaitMs = 60000;

    enum class Mode { Check, Change };

    struct Uses {
        QString controlFile;
        platform::Clock& clock;
        platform::Dialogs& dialogs;
        MessageLog& log;
        WindowStates& windows;
    };

    explicit AdminPassword(const Uses& uses, QObject* parent = nullptr);

    // Whether a password is stored, read afresh; an unreadable options file stores none.
    bool required() const;
    // CheckPassword: true when no password is stored (the caller goes on); otherwise the
    // window opens in check mode and the caller drops what it was about to do.
    bool guard();
    // cmdPassWord "设置密码": the window in change mode, its entries empty.
    void openForChange();
    // The window closed: back to check mode.
    void close();

    // "确认": the entry as typed.
    void check(const QString& entry);
    // "更改": the old password as typed, the new one and its confirmation.
    void change(const QString& oldEntry, const QString& newEntry, const QString& confirmation);

    Mode mode() const { return mode_; }

signals:
    // The check passed: the caller opens what the icon would have opened.
    void accepted();
    // The window is to show this mode with empty entries.
    void opened(Mode mode);

private:
    struct Stored {
        QString digest;
        QString plain; // an older release's password, surrounding blanks removed
    };
    Stored read() const;
    QString master() const;
    bool matches(const Stored& stored, const QString& entry) const;
    bool opens(const QString& entry);
    void refuse();
    bool store(const QString& password);
    void open(Mode mode);
    void say(const QString& text);

    QString controlFile_;
    platform::Dialogs& dialogs_;
    MessageLog& log_;
    WindowStates& windows_;
    platform::Timer* wait_; // runs while no entry is checked
    Mode mode_ = Mode::Check;
    int wrongInARow_ = 0;
};

} // namespace tov
