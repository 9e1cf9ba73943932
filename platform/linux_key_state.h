#pragma once

#include "platform/system_services.h"

#include <QAbstractNativeEventFilter>

#include <bitset>

namespace tov::platform {

// Which keys are held anywhere on an X11 desktop. Asking the server costs a round trip, and
// the station asks on every clock tick; instead the server's raw key events keep a copy of
// the keyboard here, and asking costs nothing. Where the server sends no raw key events (no
// XInput 2), each question goes to the server; without X11 no key is ever down.
class LinuxKeyState final : public QAbstractNativeEventFilter {
public:
    LinuxKeyState();
    ~LinuxKeyState() override;
    LinuxKeyState(const LinuxKeyState&) = delete;
    LinuxKeyState& operator=(const LinuxKeyState&) = delete;

    bool isDown(SystemServices::Key key) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    int xinputOpcode_ = -1; // set while raw key events keep down_
    std::bitset<256> down_; // by key code
};

} // namespace tov::platform
