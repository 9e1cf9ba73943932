#pragma once

#include "subtitle/subtitle_editing.h"
#include "subtitle/subtitle_measure.h"
#include "subtitle/subtitle_scheduler.h"
#include "subtitle/subtitle_store.h"

#include <QObject>

#include <functional>

namespace tov {

class DataFolder;
class MainOptions;
class WindowStates;
namespace platform {
struct Platform;
}

// Subtitles as the station sees them: the store, the scheduler with its timers, and the
// master switch 滚动文字 that turns them on and off at once.
class SubtitleParts : public QObject {
    Q_OBJECT
public:
    // The subtitle window frmMoveFont.
    static inline const QString kWindow = QStringLiteral("frmMoveFont");

    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MainOptions& options;
        WindowStates& windows;
        std::function<int()> overlayWidth; // the playback window's width
    };

    explicit SubtitleParts(const Uses& uses);

    // The subtitle window is made at start, after the main options: the store loads and the
    // subtitles run from here on, whether the window is ever shown or not.
    void load();
    void showWindow();

    EstimatedSubtitleMeasure estimate;
    SubtitleStore store;
    SubtitleScheduler scheduler;
    SubtitleEditing editing;

private:
    void onSwitchStored(const QString& key, bool on);

    WindowStates& windows_;
};

} // namespace tov
