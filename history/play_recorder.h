#pragma once

#include "history/open_row.h"
#include "history/play_record.h"
#include "station/playback_cut.h"

#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

namespace tov {

class PlayQueue;
struct RunningTask;
namespace platform {
class Clock;
class MediaPlayer;
class Trace;
} // namespace platform

// Turns what the station does into play history rows: it listens to the traced events and to
// the players, so no part has to report to it.
class PlayRecorder : public QObject {
    Q_OBJECT
public:
    struct Uses {
        platform::Clock& clock;
        platform::Trace& trace;
        platform::MediaPlayer& mainPlayer;
        const platform::MediaPlayer& backgroundPlayer;
        QString toneFile; // the prompt tone is no background music
        const RunningTask& running;
        const PlayQueue& queue;
        std::function<void(const PlayRecord&)> keep;
        // A row that must reach the disk before the computer stops.
        std::function<void()> keepNow;
    };
    // An item that stopped this close to its length played to the end.
    static constexpr qint64 kEndToleranceMs = 1500;

    explicit PlayRecorder(const Uses& uses, QObject* parent = nullptr);
    // What still runs when the station ends was cut by the end.
    ~PlayRecorder() override;
    // Keeps what still runs as cut now.
    void cutWhatRuns();
    // What the playback window's player plays now, as its row will name it.
    const PlayRecord* mainItem() const { return main_.open ? &main_.open->row() : nullptr; }

signals:
    // A row was handed to keep.
    void kept(const PlayRecord& row);

private:
    struct Track {
        std::optional<OpenRow> open;
        double lengthSeconds = 0;
    };

    void onEvent(const QString& kind, const QJsonObject& fields);
    void onMainState(int state);
    void onMainError();
    void keepFailure(const QString& kind, const QString& name, const QString& item, const QString& reason);
    void onBackgroundState(int state);
    void onPicture(const QString& path);
    void onSpeak(const QJsonObject& fields);
    void onShutdown(const QString& action);

    PlayRecord startingRow(const QString& kind, const QString& name, const QString& item) const;
    // What the main player plays for: a task, the advertising or the operator.
    std::pair<QString, QString> mainKindAndName(const QString& url) const;
    void open(std::optional<OpenRow>& slot, PlayRecord row);
    void close(std::optional<OpenRow>& slot, const QString& outcome, const QString& reason = {});
    // An item cut while nobody told why is put down to untold.
    void closeByLength(Track& track, PlaybackCut::By untold = PlaybackCut::By::Operator);
    QString cutReason(PlaybackCut::By untold) const;
    static std::optional<double> gainOf(const QJsonObject& fields);
    void keep(const PlayRecord& row)
    {
        uses_.keep(row);
        emit kept(row);
    }

    Uses uses_;
    bool advertising_ = false;
    QString announcedUrl_; // the last item the play queue started
    std::optional<double> announcedGain_; // and its gain
    bool failureKept_ = false; // for that item
    Track main_;
    Track background_;
    std::optional<OpenRow> picture_;
    std::optional<OpenRow> speech_;
    QString announcement_; // the name of the announcement spoken last
    std::optional<OpenRow> subtitle_;
};

} // namespace tov
