#pragma once

#include "display/rtf_document.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tov {

struct RunningTask;
class UpMoveMeasure;
namespace platform {
class Clock;
class Timer;
class Trace;
} // namespace platform

// The up-moving text: a rich-text document that scrolls upward over the whole picture a set
// number of passes. The state machine lives here; the overlay window draws the document at
// the offset this reports and measures it through UpMoveMeasure.
class UpMoveText : public QObject {
    Q_OBJECT
public:
    static constexpr int kCheckMs = 2000;
    static constexpr int kInitialStepMs = 10;
    // A document shorter than this is loaded but never padded nor shown.
    static constexpr int kMinCharacters = 4;

    // What the up-moving text asks of the playback window and the lists.
    struct Hooks {
        std::function<bool()> playbackWindowVisible;
        std::function<void(bool isVisual)> autoHide;
        std::function<void()> contentCheck;
        std::function<bool()> playerAreaVisible;
        std::function<void()> hidePlayerArea;
        // The play list and the picture list are both empty.
        std::function<bool()> listsEmpty;
    };

    // The check timer runs from here on. The last pass ends a timed task through task.
    UpMoveText(platform::Clock& clock, platform::Trace& trace, RunningTask& task, UpMoveMeasure& measure,
               QObject* parent = nullptr);

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // The overlay window takes over the measuring from the estimate it was built with.
    void setMeasure(UpMoveMeasure& measure) { measure_ = &measure; }

    // The section UpMoveSet of a task's or the advertising's INI file; "" empties the text.
    void setUpMoveText(const QString& iniPath);
    void load(const QString& iniPath);
    // Empties the box; the next check hides it.
    void clear();

    bool isShown() const { return shown_; }
    // Characters in the box, padding included; the playback window's content check and
    // inserted video wait while there are any.
    qsizetype textLength() const { return document_.characterCount(); }
    const RtfDocument& document() const { return document_; }
    int scrollOffset() const { return boxOffset_; }

    int upMoveSpeed() const { return upMoveSpeed_; }
    int upMoveLoops() const { return upMoveLoops_; }
    int upMovePosition() const { return upMovePosition_; }
    int upMoveEnd() const { return upMoveEnd_; }
    int upMovePassCount() const { return upMovePassCount_; }
    int stepIntervalMs() const;

signals:
    void documentChanged(const tov::RtfDocument& document);
    void scrolled(int offset);
    void shownChanged(bool shown);

private:
    void check();
    void step();
    void measureEnd();
    void finishLastPass();
    void setShown(bool shown);
    void setDocument(RtfDocument document);
    void readSettings(const QString& iniPath);

    platform::Clock& clock_;
    platform::Trace& trace_;
    RunningTask& task_;
    UpMoveMeasure* measure_;
    Hooks hooks_;
    platform::Timer* checkTimer_; // tmrText_Check
    platform::Timer* stepTimer_; // tmrUpMove

    RtfDocument document_;
    bool shown_ = false;
    int boxOffset_ = 0;
    int upMoveSpeed_ = 0;
    int upMoveLoops_ = 0;
    int upMovePosition_ = 0;
    int upMoveEnd_ = 0;
    int upMovePassCount_ = 0;
};

} // namespace tov
