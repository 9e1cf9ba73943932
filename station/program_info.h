#pragma once

#include <QString>

namespace tov {

inline const QString kProductName = QStringLiteral("Tovaro多媒体定时播放系统");
// Message boxes without a title of their own carry the station's name.
inline const QString kMessageTitle = kProductName;
inline const QString kHelpFile = QStringLiteral("帮助说明.html");

constexpr int kVersionMajor = TOV_VERSION_MAJOR;
constexpr int kVersionMinor = TOV_VERSION_MINOR;
constexpr int kVersionRevision = TOV_VERSION_PATCH;

// "版本：V1.0": major and revision, as the splash shows it.
inline QString splashVersionText()
{
    return QStringLiteral("版本：V%1.%2").arg(kVersionMajor).arg(kVersionRevision);
}

// The notification icon's tooltip, at most 64 bytes as the desktop allows.
inline QString trayTooltip()
{
    QString tip = kProductName + QStringLiteral(" v%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
    while (tip.toUtf8().size() > 63)
        tip.chop(1);
    return tip;
}

} // namespace tov
