#pragma once

#include "history/ui/play_history_window.h"

namespace tov {

class HistoryParts;

// The play history's window "播放记录", opened from the console.
class HistoryWindows {
public:
    struct Uses {
        const HistoryParts& history;
        platform::Clock& clock;
        platform::Dialogs& dialogs;
        QWidget* console;
    };

    explicit HistoryWindows(const Uses& uses);

    PlayHistoryWindow playHistory;
};

} // namespace tov
