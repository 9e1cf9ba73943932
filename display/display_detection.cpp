#include "display/display_detection.h"

namespace tov {
namespace {

struct Probe {
    int dx; // in primary widths
    int dy; // in primary heights
};
constexpr Probe kProbes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The display a window of the primary's size placed at probe would maximise on: the one it
// overlaps most; the primary when it overlaps none.
int landingScreen(const QList<QRect>& screens, const QRect& probe)
{
    int best = 0;
    qint64 bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect overlap = screens[i].intersected(probe);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

std::optional<SecondaryDisplay> findSecondaryDisplay(const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return std::nullopt;
    const QRect primary = screens.first();
    for (const Probe& p : kProbes) {
        const QPoint offset(p.dx * primary.width(), p.dy * primary.height());
        const QRect probe = primary.translated(offset);
        const int found = landingScreen(screens, probe);
        if (found == 0)
            continue;
        const QRect display = screens[found];
        const bool horizontal = p.dx != 0;
        const QPoint place = horizontal ? QPoint(probe.left(), display.top()) : QPoint(display.left(), probe.top());
        return SecondaryDisplay{QRect(place, display.size()), display.size()};
    }
    return std::nullopt;
}

QString sizeText(const QSize& size) { return QString::number(size.width()) + u'*' + QString::number(size.height()); }

} // namespace tov
