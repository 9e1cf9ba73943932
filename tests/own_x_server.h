#pragma once

#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "station/program_info.h"

#include <gtest/gtest.h>

#include <functional>

// The helpers of the tests that drive the real program on an X server of their own.
// Xlib's macros clash with Qt and GoogleTest names, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tov::test {

inline XErrorHandler& earlierXErrorHandler()
{
    static XErrorHandler handler = nullptr;
    return handler;
}

// The program's windows come and go while a test walks the window tree: a window gone between
// two requests is no fault, though Xlib's own handler would end the whole test program.
inline int toleratingVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;
    return earlierXErrorHandler() ? earlierXErrorHandler()(display, error) : 0;
}

// An X server of the test's own, so that no window of another test lies where it clicks.
class OwnXServer {
public:
    OwnXServer()
    {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted() || !server_.waitForReadyRead(10000))
            return;
        name_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine().trimmed());
        display_ = XOpenDisplay(name_.toLatin1().constData());
        // Again for each server: a player of an earlier test may have put Xlib's own back.
        const XErrorHandler earlier = XSetErrorHandler(toleratingVanishedWindows);
        if (earlier != toleratingVanishedWindows)
            earlierXErrorHandler() = earlier;
    }
    ~OwnXServer()
    {
        if (display_)
            XCloseDisplay(display_);
        server_.terminate();
        server_.waitForFinished();
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    Display* display() const { return display_; }
    const QString& name() const { return name_; }

private:
    QProcess server_;
    QString name_;
    Display* display_ = nullptr;
};

// The real program's environment: the test's own X server, and settings kept in home.
inline QProcessEnvironment stationEnvironment(const OwnXServer& server, const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return env;
}

// The place of a top-level window in the stacking order, bottom first; -1 when it is not one.
inline int stackingPlace(Display* display, Window window)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int place = -1;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            if (children[i] == window)
                place = int(i);
        XFree(children);
    }
    return place;
}

// Where a named control of a window lies, from the window's top-left corner: the same
// windows built in the test, on the same fonts, lay out as in the real program.
inline QPoint centreOf(QWidget& window, const char* name)
{
    auto* control = window.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control ? control->mapTo(&window, control->rect().center()) : QPoint();
}

inline bool waitUntil(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !done())
        QTest::qWait(200);
    return done();
}

inline QString windowName(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    QString name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &rest, &data)
            == Success
        && data) {
        name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
    }
    return name;
}

// A mapped window of that name anywhere below the root; 0 when there is none.
inline Window findWindow(Display* display, Window parent, const QString& name)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable
            && windowName(display, children[i]) == name)
            found = children[i];
        else
            found = findWindow(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

inline Window waitForWindow(Display* display, const QString& name, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (Window w = findWindow(display, DefaultRootWindow(display), name))
            return w;
        QTest::qWait(200);
    }
    return 0;
}

// Starts the real program on the data folder and waits for its console; 0 when the program
// did not start or its console never showed.
inline Window launchStation(QProcess& station, const OwnXServer& server, const QProcessEnvironment& env,
                            const QString& data, const QStringList& more = {})
{
    station.setProcessEnvironment(env);
    station.start(QStringLiteral(TOVPLAYER_EXE), QStringList{QStringLiteral("--data-dir"), data} + more);
    if (!station.waitForStarted())
        return 0;
    return waitForWindow(server.display(), kProductName, 30000);
}

inline void click(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

inline void pressKey(Display* display, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

// Where the window's top-left corner lies on the screen.
inline QPoint screenOrigin(Display* display, Window window)
{
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

inline bool viewable(Display* display, Window window)
{
    XWindowAttributes a;
    return XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
}

} // namespace tov::test
