#pragma once

#include <QElapsedTimer>

#include <functional>

// Wall time of one piece of work, in milliseconds.
inline double timedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}
