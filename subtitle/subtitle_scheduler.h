#pragma once

#include <QDate>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

namespace tov {

class SubtitleMeasure;
class SubtitleStore;
struct SubtitleRecord;
namespace platform {
class Clock;
class Timer;
class Trace;
} // namespace platform

// Which subtitle shows and where the line stands: the timed start and stop by the clock, the
// list loop and play once, the step of the line and its backing band. The overlay window
// draws what this reports and measures through SubtitleMeasure.
class SubtitleScheduler : public QObject {
    Q_OBJECT
public:
    static constexpr int kPreviewMs = 1000;
    static constexpr int kOrderMs = 60000;
    static constexpr int kCheckMs = 10000;
    // The timed check lands this long after each ten-second boundary of the wall clock.
    static constexpr int kCheckLagMs = 20;
    static constexpr int kMaxLoopMinutes = 30000;
    static inline const QString kTooLong = QStringLiteral("字幕长度超出范围!");

    // The subtitle line: one line of text whose left edge moves.
    struct Line {
        QString text;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool visible = false;
    };
    // The band behind the line: the overlay's full width at the line's height.
    struct Band {
        QRect rect;
        bool visible = false;
        bool opaque = false;
        int color = 0;
        bool operator==(const Band&) const = default;
    };

    // overlayWidth: the width of the overlay window, which is the playback window's.
    SubtitleScheduler(platform::Clock& clock, platform::Trace& trace, SubtitleStore& store, SubtitleMeasure& measure,
                      std::function<int()> overlayWidth, QObject* parent = nullptr);

    // The overlay window takes over the measuring from the estimate it was built with;
    // nullptr gives it back.
    void setMeasure(SubtitleMeasure* measure);

    // The once-a-second timer runs from the window's creation.
    void start();
    // (Re)starts the subtitles after a load or save and when the master switch goes on.
    void restartDisplay();
    // The master switch went off: everything stops and the line is hidden and emptied.
    void stopDisplay();
    // The master switch went on: the line shows, then the display restarts.
    void switchedOn();

    // The row (0-based) may show today.
    bool validToday(qsizetype row) const;

    const Line& line() const { return line_; }
    const Band& band() const { return band_; }
    bool logoAndClockHidden() const { return logoAndClockHidden_; }
    int nextRow() const { return nextRow_; }
    bool timedRunning() const { return timedRunning_; }
    int stepIntervalMs() const;

signals:
    // Text, font, top or visibility of the line changed.
    void lineChanged();
    void lineMoved(int left);
    void bandChanged();
    // NoLogoTime: the logo and the clock give way to a visible line.
    void logoAndClockHiddenChanged(bool hidden);

private:
    void step();
    void everySecond();
    void changeByTime();
    void timedCheck();
    void armTimedCheck();
    void advance();
    void showAtRightEdge(const QString& text);
    void showRow(qsizetype row);
    void setVisible(bool visible);
    void placeAtTop();
    void remeasure();
    void updateBand();
    void updateLogoAndClock();
    void traceLine();

    platform::Clock& clock_;
    platform::Trace& trace_;
    SubtitleStore& store_;
    SubtitleMeasure& estimate_;
    SubtitleMeasure* measure_;
    std::function<int()> overlayWidth_;
    platform::Timer* stepTimer_; // tmrScroll
    platform::Timer* secondTimer_; // tmrPreview
    platform::Timer* changeTimer_; // tmrOrder
    platform::Timer* timedCheckWait_; // tmrScrollCheck

    Line line_;
    Band band_;
    bool logoAndClockHidden_ = false;
    int nextRow_ = 1;     // 1-based, as the list counts its rows
    int loopMinutes_ = 0;
    bool timedRunning_ = false;
    QString timedEndTime_;
    qint64 lastCheckedMinute_ = -1;
    QString tracedText_; // what the trace last reported as shown; "" when hidden
};

} // namespace tov
