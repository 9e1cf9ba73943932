#include "platform/linux_key_state.h"
#include "platform/linux_system_services.h"

#include <QGuiApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <cstring>

// Xlib's macros clash with Qt and GoogleTest names, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tov::platform {
namespace {

using Key = SystemServices::Key;

constexpr Key kKeys[] = {Key::Control, Key::Alt, Key::F9, Key::F10};

Display* qtDisplay()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

TEST(X11Input, WithoutX11DesktopNothingIsReported)
{
    if (qtDisplay())
        GTEST_SKIP() << "runs on a platform without X11, such as offscreen";
    const LinuxSystemServices system;
    EXPECT_EQ(system.idleMs(), 0);
    for (Key key : kKeys)
        EXPECT_FALSE(system.isKeyDown(key)) << int(key);
}

// A key held on the X server itself, as if on the keyboard, until it goes out of scope.
class HeldKey {
public:
    HeldKey(Display* display, KeyCode code) : display_(display), code_(code) { send(True); }
    ~HeldKey() { send(False); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    void send(int down) const
    {
        XTestFakeKeyEvent(display_, code_, down, CurrentTime);
        XSync(display_, False);
    }

    Display* display_;
    KeyCode code_;
};

class X11Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = qtDisplay();
        int ignored = 0;
        if (!display_ || !XTestQueryExtension(display_, &ignored, &ignored, &ignored, &ignored))
            GTEST_SKIP() << "needs an X11 display with XTEST, e.g. under xvfb-run";
    }

    // 0 when the server's keyboard has no key for the symbol.
    KeyCode code(KeySym sym) const { return XKeysymToKeycode(display_, sym); }

    Display* display_ = nullptr;
    const LinuxSystemServices system_;
};

TEST_F(X11Keyboard, HeldKeyReadsAsDownOnlyForItsOwnKey)
{
    struct Case {
        KeySym sym;
        Key key;
    };
    const Case cases[] = {
        {XK_Control_L, Key::Control}, {XK_Control_R, Key::Control}, {XK_Alt_L, Key::Alt},
        {XK_Alt_R, Key::Alt},         {XK_F9, Key::F9},             {XK_F10, Key::F10},
    };
    int tested = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(XKeysymToString(c.sym));
        if (code(c.sym) == 0)
            continue;
        ++tested;
        {
            const HeldKey held(display_, code(c.sym));
            ASSERT_TRUE(QTest::qWaitFor([&] { return system_.isKeyDown(c.key); }, 2000));
            for (Key other : kKeys)
                EXPECT_EQ(system_.isKeyDown(other), other == c.key) << int(other);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !system_.isKeyDown(c.key); }, 2000));
    }
    EXPECT_GE(tested, 4) << "the server maps too few of the keys to test";
}

// The key state comes from the server's raw key events: a press the server never saw counts
// until its release, so no question goes to the server.
TEST_F(X11Keyboard, KeysFollowTheRawKeyEvents)
{
    int opcode = 0;
    int ignored = 0;
    if (!XQueryExtension(display_, "XInputExtension", &opcode, &ignored, &ignored))
        GTEST_SKIP() << "needs XInput";
    const KeyCode f9 = code(XK_F9);
    ASSERT_NE(f9, 0);
    LinuxKeyState keys;
    // XInput 2 raw key press (13) and release (14): generic event 35, the extension, the
    // event type at byte 8 and the key code at byte 16.
    const auto send = [&](uint16_t type) {
        alignas(4) unsigned char event[32] = {35, static_cast<unsigned char>(opcode)};
        std::memcpy(event + 8, &type, sizeof type);
        const uint32_t key = f9;
        std::memcpy(event + 16, &key, sizeof key);
        return keys.nativeEventFilter("xcb_generic_event_t", event, nullptr);
    };
    EXPECT_FALSE(keys.isDown(Key::F9));
    EXPECT_TRUE(send(13)) << "the event is the key state's own";
    EXPECT_TRUE(keys.isDown(Key::F9));
    EXPECT_FALSE(keys.isDown(Key::F10));
    EXPECT_TRUE(send(14));
    EXPECT_FALSE(keys.isDown(Key::F9));
}

TEST_F(X11Keyboard, IdleTimeRestartsWithInputAndGrows)
{
    ASSERT_NE(code(XK_Shift_L), 0);
    { const HeldKey tap(display_, code(XK_Shift_L)); }
    const qint64 afterInput = system_.idleMs();
    EXPECT_GE(afterInput, 0);
    EXPECT_LT(afterInput, 1000);
    QTest::qWait(600);
    EXPECT_GE(system_.idleMs(), afterInput + 400);
}

} // namespace
} // namespace tov::platform
