#pragma once

#include "platform/system_services.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace tov::platform {

class SimClock;

// A system that only records what it was asked to do. Tests set the answers it gives; a
// test never shuts a real machine down.
class RecordingSystemServices final : public SystemServices {
public:
    // Every call that changes something, as "name(arguments)".
    QStringList calls;

    QString program = QStringLiteral("/opt/tovaro/tovplayer");
    QMap<QString, QString> autoStart;
    bool otherCopy = false;
    qint64 idle = 0;
    QSet<Key> keysDown;
    QPoint pointer;
    bool succeed = true;
    bool synchronised = false;
    // Why the system refuses to set its clock; "" sets it.
    QString clockRefusal;
    // The simulated clock that a set clock moves, if any.
    SimClock* clock = nullptr;

    QString programPath() const override { return program; }
    QString autoStartValue(const QString& entry) const override { return autoStart.value(entry); }
    bool setAutoStartValue(const QString& entry, const QString& command) override;
    bool removeAutoStartValue(const QString& entry) override;

    bool anotherCopyRunning(const QString&) override { return otherCopy; }
    void activateRunningCopy() override { calls << QStringLiteral("activateRunningCopy()"); }
    void listenForActivation(std::function<void()> onActivate) override { onActivate_ = std::move(onActivate); }
    // Acts as a second copy knocking at the door.
    void knock() const
    {
        if (onActivate_)
            onActivate_();
    }

    qint64 idleMs() const override { return idle; }
    bool isKeyDown(Key key) const override { return keysDown.contains(key); }
    QPoint pointerPosition() const override { return pointer; }
    void setPointerPosition(const QPoint& position) override;

    bool startShutdown(int delaySeconds) override;
    bool cancelShutdown() override;
    void openInEditor(const QString& path, std::function<void()> failed) override;
    void openDocument(const QString& path, std::function<void()> failed) override;
    bool clockSynchronised() const override { return synchronised; }
    void setClock(const QDateTime& time, std::function<void(const QString& refusal)> done) override;

private:
    std::function<void()> onActivate_;
};

} // namespace tov::platform
