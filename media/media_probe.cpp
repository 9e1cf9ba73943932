#include "media/media_probe.h"

#include "media/local_item.h"
#include "media/mpv_handle.h"

#include <QDeadlineTimer>

#include <mpv/client.h>

namespace tov {

double probeDuration(const QString& path)
{
    constexpr int kPatienceMs = 3000;
    // mpv would wait in open() for good, and so would its handle's end.
    if (isUnplayableLocalItem(path))
        return kCannotPlay;
    MpvHandle mpv({{"vo", "null"}, {"ao", "null"}, {"pause", "yes"}, {"idle", "yes"},
                   {"load-scripts", "no"}, {"ytdl", "no"}});
    if (mpv.loadFile(path) == 0)
        return kCannotPlay;
    const QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        const mpv_event* event = mpv.nextEvent(deadline.remainingTime() / 1000.0);
        if (!event)
            continue;
        if (event->event_id == MPV_EVENT_FILE_LOADED)
            return mpv.doubleProperty("duration");
        if (event->event_id == MPV_EVENT_END_FILE)
            return kCannotPlay;
    }
    return 0;
}

} // namespace tov
