/*
 * Carries out the station's system requests on a Linux desktop. Auto-start uses a per-user unit
 * when that unit runs this very program, and otherwise an XDG desktop-entry file in the autostart
 * folder. The first-copy calls go to runningCopy_, key state comes from keys_ and idle time from
 * the X11 helpers. Power requests run the shutdown program, opening files runs the desktop opener,
 * and the clock is read and set through the timedate1 service on the system bus. Opening files and
 * setting the clock report their outcome through callbacks rather than return values.
 */
#include "platform/linux_system_services.h"

#include "platform/desktop_entry.h"
#include "platform/x11_input.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

#include <unistd.h>

namespace tov::platform {
namespace {

const QString kTimeService = QStringLiteral("org.freedesktop.timedate1");
const QString kTimePath = QStringLiteral("/org/freedesktop/timedate1");
// A bus that does not answer within this leaves the clock alone.
constexpr int kBusTimeoutMs = 5000;

// The name desktops show for either auto-start entry.
const QString kEntryName = QStringLiteral("Tovaro多媒体定时播放系统");

} // namespace

// ---- Places --------------------------------------------------------------------------

QString LinuxPlaces::defaultAutoStartFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart"));
}

// The initialiser reads places_.userUnit rather than the moved-from argument. That works only
// because places_ is declared before userUnit_, since members initialise in declaration order.
LinuxSystemServices::LinuxSystemServices(LinuxPlaces places)
    : places_(std::move(places)), userUnit_(places_.userUnit)
{
}

QString LinuxSystemServices::programPath() const { return QCoreApplication::applicationFilePath(); }

// ---- Auto-start ----------------------------------------------------------------------

// Only the station's own entries have files; any other name is refused rather than made a path.
QString LinuxSystemServices::autoStartFile(const QString& entry) const
{
    QString name;
    if (entry == kAutoStartEntry)
        name = QStringLiteral("tovplayer.desktop");
    else if (entry == kOldAutoStartEntry)
        name = QStringLiteral("MySoftware.desktop");
    // An unknown entry gives an empty path. autoStartValue turns that into an empty value, and
    // both setting and removing turn it into false.
    return name.isEmpty() ? QString() : QDir(places_.autoStartFolder).filePath(name);
}

bool LinuxSystemServices::startsThroughUnit(const QString& entry) const
{
    // The unit stands for the entry only when it names the current executable. A unit that names
    // any other path leaves the entry to the desktop file.
    return entry == kAutoStartEntry && userUnit_.program() == programPath();
}

QString LinuxSystemServices::autoStartValue(const QString& entry) const
{
    // Through the unit, the value is the unit's program while the unit is enabled and empty while
    // it is disabled.
    if (startsThroughUnit(entry))
        return userUnit_.enabled() ? userUnit_.program() : QString();
    const QString path = autoStartFile(entry);
    return path.isEmpty() ? QString() : autoStartCommand(readDesktopEntry(path));
}

bool LinuxSystemServices::setAutoStartValue(const QString& entry, const QString& command)
{
    if (startsThroughUnit(entry)) {
        // One station at login, never a second copy from the desktop's own entry.
        QFile::remove(autoStartFile(entry));
        return userUnit_.setEnabled(true);
    }
    const QString path = autoStartFile(entry);
    // An empty command is refused instead of writing an entry that would start nothing. The
    // autostart folder is created first when it is missing.
    if (path.isEmpty() || command.isEmpty() || !QDir().mkpath(places_.autoStartFolder))
        return false;
    return writeDesktopEntry(path, autoStartEntryText(kEntryName, command));
}

bool LinuxSystemServices::removeAutoStartValue(const QString& entry)
{
    if (startsThroughUnit(entry)) {
        // The desktop file is removed as well, but only the unit's result decides success.
        QFile::remove(autoStartFile(entry));
        return userUnit_.setEnabled(false);
    }
    const QString path = autoStartFile(entry);
    if (path.isEmpty())
        return false;
    QFile::remove(path);
    // Success means the file is gone afterwards, so removing an entry that never had a file also
    // succeeds.
    return !QFile::exists(path);
}

// ---- First copy ----------------------------------------------------------------------

bool LinuxSystemServices::anotherCopyRunning(const QString& dataFolder)
{
    return runningCopy_.anotherCopyRunning(dataFolder);
}

void LinuxSystemServices::activateRunningCopy() { runningCopy_.activateRunningCopy(); }

void LinuxSystemServices::listenForActivation(std::function<void()> onActivate)
{
    runningCopy_.listenForActivation(std::move(onActivate));
}

// ---- Input ---------------------------------------------------------------------------

qint64 LinuxSystemServices::idleMs() const { return x11IdleMs(); }

bool LinuxSystemServices::isKeyDown(Key key) const { return keys_.isDown(key); }

QPoint LinuxSystemServices::pointerPosition() const { return QCursor::pos(); }

void LinuxSystemServices::setPointerPosition(const QPoint& position)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The point is clamped to the virtual desktop spanning all screens, whose right and bottom are
    // the last pixels inside. On a 1920×1080 desktop at the origin, (5000, -3) moves to (1919, 0).
    const QRect desktop = screen->virtualGeometry();
    QCursor::setPos(std::clamp(position.x(), desktop.left(), desktop.right()),
                    std::clamp(position.y(), desktop.top(), desktop.bottom()));
}

// ---- Power ---------------------------------------------------------------------------

bool LinuxSystemServices::startShutdown(int delaySeconds)
{
    // shutdown counts in whole minutes; rounding up never powers off early.
    const int seconds = std::max(delaySeconds, 0);
    // A negative delay counts as zero. For example, 61 seconds gives +2, 60 gives +1 and 0 gives
    // +0.
    const int minutes = seconds / 60 + (seconds % 60 > 0 ? 1 : 0);
    // startDetached returns at once, so true only means the shutdown program started, not that it
    // accepted the request.
    return QProcess::startDetached(places_.shutdownProgram,
                                   {QStringLiteral("-P"), QStringLiteral("+%1").arg(minutes)});
}

bool LinuxSystemServices::cancelShutdown()
{
    // Like startShutdown, the result only says whether the program could be started.
    return QProcess::startDetached(places_.shutdownProgram, {QStringLiteral("-c")});
}

// ---- Desktop applications ------------------------------------------------------------

void LinuxSystemServices::openInEditor(const QString& path, std::function<void()> failed)
{
    // Both the editor request and the document request go to the same desktop opener.
    openWithDesktop(path, std::move(failed));
}

void LinuxSystemServices::openDocument(const QString& path, std::function<void()> failed)
{
    openWithDesktop(path, std::move(failed));
}

// xdg-open tells by its exit code whether some program took the file; a viewer it hands the
// file to may keep it running, which is success as well.
void LinuxSystemServices::openWithDesktop(const QString& path, std::function<void()> failed)
{
    // The process has no parent and deletes itself by deleteLater, once it has finished or has
    // failed to start.
    auto* opener = new QProcess;
    // The opener's output goes to the station's own stdout and stderr, so nothing has to read its
    // channels.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
        // Only a failure to start is reported here. A crash also ends in finished, which reports
        // it there, so failed runs at most once.
        if (error == QProcess::FailedToStart) {
            failed();
            opener->deleteLater();
        }
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        // A nonzero exit code or a crash counts as failure. Exit code 0 means some program took
        // the file.
        if (status != QProcess::NormalExit || code != 0)
            failed();
        opener->deleteLater();
    });
    opener->start(places_.desktopOpener, {path});
}

// ---- Clock ---------------------------------------------------------------------------

bool LinuxSystemServices::clockSynchronised() const
{
    QDBusMessage get = QDBusMessage::createMethodCall(kTimeService, kTimePath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    // Reads timedate1's NTP property through the standard Properties interface; the reply wraps
    // the value in a variant.
    get << kTimeService << QStringLiteral("NTP");
    // Blocks the calling thread for up to kBusTimeoutMs. No reply, an error reply or a reply
    // without arguments all read as not synchronised.
    const QDBusMessage reply = QDBusConnection::systemBus().call(get, QDBus::Block, kBusTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

// Without asking anyone: an unattended station has nobody to type a password, so the right
// to set the clock is given to its user by the system's policy.
void LinuxSystemServices::setClock(const QDateTime& time, std::function<void(const QString& refusal)> done)
{
    QDBusMessage set = QDBusMessage::createMethodCall(kTimeService, kTimePath, kTimeService, QStringLiteral("SetTime"));
    // SetTime takes microseconds since the epoch, so the milliseconds are multiplied by 1000. The
    // two flags follow: relative false and interactive false, and the second is what keeps the
    // service from asking for a password.
    set << qlonglong(time.toMSecsSinceEpoch() * 1000) << false << false;
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a bus connection, done runs at once with a refusal text, before setClock returns.
    // Otherwise it runs later, from the watcher.
    if (!bus.isConnected()) {
        done(QStringLiteral("没有系统总线"));
        return;
    }
    // The watcher has no parent and deletes itself after done has run. A call that gets no answer
    // within kBusTimeoutMs reaches done as an error reply.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(set, kBusTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* call) {
                         const QDBusPendingReply<> reply = *call;
                         // An empty refusal tells done that the clock was set.
                         done(reply.isError() ? reply.error().message() : QString());
                         call->deleteLater();
                     });
}

} // namespace tov::platform
