#include "platform/linux_key_state.h"

#include "platform/x11_input.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace tov::platform {
namespace {

// XInput 2's raw key events.
constexpr uint16_t kRawKeyPress = 13;
constexpr uint16_t kRawKeyRelease = 14;

// A raw key event as the server sends it: the generic event header, then the device, the time
// and the key code.
struct RawKeyEvent {
    uint8_t responseType;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType;
    uint16_t deviceId;
    uint32_t time;
    uint32_t keyCode;
};

} // namespace

LinuxKeyState::LinuxKeyState()
{
    xinputOpcode_ = x11SelectRawKeyEvents();
    if (xinputOpcode_ < 0)
        return;
    down_ = x11HeldKeys(); // held before the events were asked for
    qGuiApp->installNativeEventFilter(this);
}

LinuxKeyState::~LinuxKeyState()
{
    if (xinputOpcode_ >= 0 && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool LinuxKeyState::isDown(SystemServices::Key key) const
{
    if (xinputOpcode_ < 0)
        return x11KeyDown(key);
    const QList<int> codes = x11KeyCodes(key);
    return std::any_of(codes.begin(), codes.end(), [this](int code) { return down_[code]; });
}

bool LinuxKeyState::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    RawKeyEvent raw;
    std::memcpy(&raw, event, sizeof raw);
    if (raw.extension != xinputOpcode_ || (raw.eventType != kRawKeyPress && raw.eventType != kRawKeyRelease))
        return false;
    if (raw.keyCode < down_.size())
        down_[raw.keyCode] = raw.eventType == kRawKeyPress;
    return true;
}

} // namespace tov::platform
