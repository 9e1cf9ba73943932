/*
 * Checks and changes the administrator password kept in the control file; every check re-reads the
 * stored digest and plain value, so edits to the file apply at once. check() first tests the wait
 * timer, then calls opens(), which accepts the stored password or the master code and rewrites a
 * plain password as a digest. Wrong entries go to refuse(), which counts them and lengthens the
 * wait. change() needs the old password itself, a matching confirmation and a successful write;
 * open() and close() set the mode and the window's visibility.
 */
#include "utility/admin_password.h"

#include "platform/dialogs.h"
#include "platform/clock.h"
#include "station/message_log.h"
#include "station/program_info.h"
#include "station/window_states.h"
#include "store/ini_file.h"
#include "utility/password_hash.h"

#include <algorithm>

namespace tov {

AdminPassword::AdminPassword(const Uses& uses, QObject* parent)
    : QObject(parent), controlFile_(uses.controlFile), dialogs_(uses.dialogs), log_(uses.log), windows_(uses.windows),
      wait_(uses.clock.createSingleShot(QStringLiteral("passwordWait"), kFirstWaitMs, this))
{
}

AdminPassword::Stored AdminPassword::read() const
{
    IniFile ini;
    ini.setPath(controlFile_);
    return {ini.readWhole(kSection, kDigestKey).trimmed(), ini.readString(kSection, kPlainKey, 100).trimmed()};
}

QString AdminPassword::master() const
{
    IniFile ini;
    ini.setPath(controlFile_);
    return ini.readWhole(kSection, kMasterKey).trimmed();
}

bool AdminPassword::required() const
{
    const Stored stored = read();
    return !stored.digest.isEmpty() || !stored.plain.isEmpty();
}

// A digest, once written, is the password: a plain value left beside it is ignored.
bool AdminPassword::matches(const Stored& stored, const QString& entry) const
{
    if (!stored.digest.isEmpty())
        return passwordMatches(entry, stored.digest);
    // With no digest, the untrimmed entry is compared exactly against the trimmed plain value.
    return entry == stored.plain;
}

bool AdminPassword::guard()
{
    if (!required())
        return true;
    open(Mode::Check);
    return false;
}

void AdminPassword::openForChange() { open(Mode::Change); }

void AdminPassword::open(Mode mode)
{
    mode_ = mode;
    emit opened(mode);
    windows_.setVisible(kWindow, true);
}

void AdminPassword::close()
{
    mode_ = Mode::Check;
    windows_.setVisible(kWindow, false);
}

void AdminPassword::check(const QString& entry)
{
    // During the wait an entry is neither checked nor counted, and the wait is not extended.
    if (wait_->isActive()) {
        say(QStringLiteral("密码错误次数过多，请稍后再试！"));
        return;
    }
    if (!opens(entry)) {
        refuse();
        return;
    }
    wrongInARow_ = 0;
    close();
    emit accepted();
}

bool AdminPassword::opens(const QString& entry)
{
    const Stored stored = read();
    if (matches(stored, entry)) {
        // A passed plain password is stored as a digest, which also clears the plain key; the
        // check passes even if that write fails.
        if (stored.digest.isEmpty() && !stored.plain.isEmpty())
            store(stored.plain);
        return true;
    }
    const QString masterCode = master();
    return !masterCode.isEmpty() && passwordMatches(entry, masterCode);
}

// Guessing costs time: past the free tries each wrong entry doubles the wait for the next.
void AdminPassword::refuse()
{
    ++wrongInARow_;
    log_.append(log_.stamped(QStringLiteral("管理员密码输入错误（连续第%1次）").arg(wrongInARow_)));
    if (wrongInARow_ >= kFreeTries) {
        // With 5 free tries, the 5th wrong entry waits 2000 ms, the 6th 4000 and the 9th 32000;
        // from the 10th on, 2000 << 5 is 64000, held to 60000.
        const int doublings = std::min(wrongInARow_ - kFreeTries, 5);
        wait_->start(std::min(kFirstWaitMs << doublings, kLongestWaitMs));
    }
    say(QStringLiteral("密码不正确,请重新输入！"));
}

void AdminPassword::change(const QString& oldEntry, const QString& newEntry, const QString& confirmation)
{
    // Only the stored password counts here, not the master code.
    if (!matches(read(), oldEntry)) {
        say(QStringLiteral("原密码不正确！，请重新输入"));
        return;
    }
    if (newEntry.trimmed() != confirmation.trimmed()) {
        say(QStringLiteral("两次新密码不相同，请重新输入！"));
        return;
    }
    if (!store(confirmation.trimmed())) {
        say(QStringLiteral("写文件时出错"));
        return;
    }
    say(QStringLiteral("更改成功！"));
    close();
}

// An empty password removes the requirement.
bool AdminPassword::store(const QString& password)
{
    IniFile ini;
    ini.setPath(controlFile_);
    const QString digest = password.isEmpty() ? QString() : hashPassword(password);
    // If the digest cannot be written, the plain key is left as it was.
    return ini.writeString(kSection, kDigestKey, digest) && ini.writeString(kSection, kPlainKey, QString());
}

void AdminPassword::say(const QString& text) { dialogs_.message(kMessageTitle, text); }

} // namespace tov
