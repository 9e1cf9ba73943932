#pragma once

#include <QObject>
#include <QStringList>

namespace tov {
namespace platform {
class Trace;
}

class MainOptions;

// The speech play modes of section TTS_SET in the options file: which mode, the timer loop's
// period, the music-count loop's song count and "切歌". A change is stored at once.
class SpeechPlayMode : public QObject {
    Q_OBJECT
public:
    enum Mode { Timed = 0, MusicCount = 1, TimerLoop = 2 };

    static inline const QString kSection = QStringLiteral("TTS_SET");
    static inline const QString kModeKey = QStringLiteral("PlayTTSmode");
    static inline const QString kPeriodKey = QStringLiteral("intervalCountTTS");
    static inline const QString kSongsKey = QStringLiteral("MusicNumControl");
    static inline const QString kChangeSongKey = QStringLiteral("ChangeSongToSpeak");

    // cboTimeCountplayTTS: 1秒 … 59秒, then 1分 … 120分.
    static const QStringList& periodChoices();
    // cboPlayMusicNum: 1首 … 60首.
    static const QStringList& songChoices();
    // Captions and tooltips of the three options, in mode order.
    static const QStringList& modeCaptions();
    static const QStringList& modeTooltips();

    SpeechPlayMode(const QString& controlFile, platform::Trace& trace, QObject* parent = nullptr);

    // The values the options loaded at start; one that is no choice keeps the default.
    // Restoring writes nothing.
    void restore(const MainOptions& options);

    Mode mode() const { return mode_; }
    QString period() const { return period_; }
    QString songs() const { return songs_; }
    bool changeSong() const { return changeSong_; }

    // The timer loop's period in seconds and the music-count loop's song count N.
    int periodSeconds() const;
    int songCount() const;

    // The operator's changes; a value that is no choice changes nothing.
    void setMode(Mode mode);
    void setPeriod(const QString& choice);
    void setSongs(const QString& choice);
    void setChangeSong(bool on);

signals:
    void changed();

private:
    void store(const QString& key, const QString& value);

    QString controlFile_;
    platform::Trace& trace_;
    Mode mode_ = Timed;
    QString period_ = QStringLiteral("5分");
    QString songs_ = QStringLiteral("1首");
    bool changeSong_ = false;
};

} // namespace tov
