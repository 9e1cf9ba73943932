#pragma once

#include "platform/linux_key_state.h"
#include "platform/running_copy.h"
#include "platform/system_services.h"
#include "platform/user_unit.h"

namespace tov::platform {

// Where the Linux services keep their state and which program powers the computer off.
// Tests point these at temporary places and a stand-in program.
struct LinuxPlaces {
    // The current user's XDG autostart folder.
    static QString defaultAutoStartFolder();

    QString autoStartFolder = defaultAutoStartFolder();
    QString shutdownProgram = QStringLiteral("shutdown");
    // Hands a file to the program the desktop chose for its type.
    QString desktopOpener = QStringLiteral("xdg-open");
    // An installed systemd user unit that starts this program replaces the autostart entry.
    UserUnitPlaces userUnit;
};

// The Linux desktop: XDG autostart entries, a lock file and local socket for the first copy,
// X11 for input state, shutdown(8) for power off, xdg-open(1) for documents, timedated for
// the clock.
class LinuxSystemServices final : public SystemServices {
public:
    explicit LinuxSystemServices(LinuxPlaces places = {});

    QString programPath() const override;

    QString autoStartValue(const QString& entry) const override;
    bool setAutoStartValue(const QString& entry, const QString& command) override;
    bool removeAutoStartValue(const QString& entry) override;

    bool anotherCopyRunning(const QString& dataFolder) override;
    void activateRunningCopy() override;
    void listenForActivation(std::function<void()> onActivate) override;

    qint64 idleMs() const override;
    bool isKeyDown(Key key) const override;
    QPoint pointerPosition() const override;
    void setPointerPosition(const QPoint& position) override;

    bool startShutdown(int delaySeconds) override;
    bool cancelShutdown() override;

    void openInEditor(const QString& path, std::function<void()> failed) override;
    void openDocument(const QString& path, std::function<void()> failed) override;

    // systemd's time and date service on the system bus.
    bool clockSynchronised() const override;
    void setClock(const QDateTime& time, std::function<void(const QString& refusal)> done) override;

private:
    QString autoStartFile(const QString& entry) const;
    // The unit starts the station when it starts this very program; a build run elsewhere
    // keeps its own autostart entry.
    bool startsThroughUnit(const QString& entry) const;
    void openWithDesktop(const QString& path, std::function<void()> failed);

    LinuxPlaces places_;
    UserUnit userUnit_;
    RunningCopy runningCopy_;
    LinuxKeyState keys_;
};

} // namespace tov::platform
