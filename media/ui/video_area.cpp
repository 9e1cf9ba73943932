/*
 * Picks the video widget for the Qt platform plugin in use and gives it the player.
 */
#include "media/ui/video_area.h"

#include "media/ui/embedded_video_view.h"
#include "media/ui/mpv_video_view.h"

#include <QGuiApplication>

namespace tov {

QWidget* createVideoArea(platform::MediaPlayer* player, QWidget* parent)
{
    const QString platform = QGuiApplication::platformName();
    // These platforms show nothing, so a plain black widget stands in and the player is not
    // attached.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        auto* area = new QWidget(parent);
        area->setAttribute(Qt::WA_OpaquePaintEvent);
        area->setStyleSheet(QStringLiteral("background: black;"));
        return area;
    }
    if (platform == QLatin1String("xcb")) {
        auto* view = new EmbeddedVideoView(parent);
        view->setPlayer(player);
        return view;
    }
    auto* view = new MpvVideoView(parent);
    view->setPlayer(player);
    return view;
}

} // namespace tov
