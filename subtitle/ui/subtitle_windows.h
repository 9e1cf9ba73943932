#pragma once

#include "subtitle/ui/subtitle_line_view.h"
#include "subtitle/ui/subtitle_window.h"

#include <QList>

namespace tov {

// The subtitle line with its band, drawn on the playback window's overlay, and the subtitle
// window frmMoveFont.
class SubtitleWindows {
public:
    struct Uses {
        SubtitleParts& subtitles;
        MainOptions& options;
        WindowStates& windows;
        platform::Clock& clock;
        platform::Dialogs& dialogs;
    };

    explicit SubtitleWindows(const Uses& uses);

    // What the overlay draws, bottom first.
    QList<QWidget*> overlayElements() const { return {line.band(), line.line()}; }

    SubtitleLineView line;
    SubtitleWindow window;
};

} // namespace tov
