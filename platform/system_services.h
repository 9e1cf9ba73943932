#pragma once

#include <QDateTime>
#include <QPoint>
#include <QString>

#include <functional>

namespace tov::platform {

// The operating system outside the station's windows.
class SystemServices {
public:
    enum class Key { Control, Alt, F9, F10 };

    // The auto-start entry names the station uses; the second is the older release's.
    static inline const QString kAutoStartEntry = QStringLiteral("Tovaro多媒体定时播放系统");
    static inline const QString kOldAutoStartEntry = QStringLiteral("MySoftware");

    virtual ~SystemServices() = default;

    // The full path of the running program, as it is written into the auto-start entry.
    virtual QString programPath() const = 0;

    // The command the entry starts, "" when there is no entry.
    virtual QString autoStartValue(const QString& entry) const = 0;
    virtual bool setAutoStartValue(const QString& entry, const QString& command) = 0;
    virtual bool removeAutoStartValue(const QString& entry) = 0;

    // True when another copy of the station already runs on this data folder. The first
    // copy claims the folder for itself when it asks, and hears later copies through
    // listenForActivation.
    virtual bool anotherCopyRunning(const QString& dataFolder) = 0;
    // Ask the first copy to bring its window to the front.
    virtual void activateRunningCopy() = 0;
    virtual void listenForActivation(std::function<void()> onActivate) = 0;

    // Milliseconds since the last keyboard or pointer input anywhere on the desktop; 0 when
    // the desktop does not tell.
    virtual qint64 idleMs() const = 0;
    // Whether the key is held down anywhere on the desktop (not just in our windows).
    virtual bool isKeyDown(Key key) const = 0;
    virtual QPoint pointerPosition() const = 0;
    // Moves the pointer; a point off the screen ends at the nearest screen edge.
    virtual void setPointerPosition(const QPoint& position) = 0;

    // Power off the computer after the delay, and take that back.
    virtual bool startShutdown(int delaySeconds) = 0;
    virtual bool cancelShutdown() = 0;

    // Open a text file in the desktop's editor, and a document in its viewer. The desktop
    // answers later: failed runs once when nothing could open the file.
    virtual void openInEditor(const QString& path, std::function<void()> failed) = 0;
    virtual void openDocument(const QString& path, std::function<void()> failed) = 0;

    // Whether the system keeps its clock right by itself (a network time service is on).
    virtual bool clockSynchronised() const = 0;
    // Sets the system's date and time. The system answers later: done gets "" when the
    // clock was set, else the reason it was refused.
    virtual void setClock(const QDateTime& time, std::function<void(const QString& refusal)> done) = 0;
};

} // namespace tov::platform
