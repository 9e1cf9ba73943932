/*
 * Holds the speech play-mode settings and supplies the fixed choice lists for their combo boxes.
 * `restore` takes the values loaded at start and accepts a period or song count only when it
 * matches a choice exactly; it emits `changed` once and writes nothing. Each setter checks its
 * value, updates the member, and then `store` writes the key to the TTS_SET section of the control
 * file, records a trace and emits `changed`. `periodSeconds` and `songCount` read the number in
 * front of a one-character unit.
 */
#include "speech/speech_play_mode.h"

#include "platform/trace.h"
#include "station/main_options.h"
#include "store/ini_file.h"

namespace tov {
namespace {

const QString kSeconds = QStringLiteral("秒");
const QString kMinutes = QStringLiteral("分");
const QString kSongs = QStringLiteral("首");

// For example, numbered(1, 3, "首") gives "1首", "2首", "3首". When first is greater than last the
// list is empty.
QStringList numbered(int first, int last, const QString& unit)
{
    QStringList choices;
    for (int k = first; k <= last; ++k)
        choices.append(QString::number(k) + unit);
    return choices;
}

// The leading number of a choice.
int countOf(const QString& choice) { return choice.chopped(1).toInt(); }

} // namespace

const QStringList& SpeechPlayMode::periodChoices()
{
    // Built once on the first call: 59 second choices followed by 120 minute choices, 179 in all.
    // The `contains` checks compare the exact text against these.
    static const QStringList choices = numbered(1, 59, kSeconds) + numbered(1, 120, kMinutes);
    return choices;
}

const QStringList& SpeechPlayMode::songChoices()
{
    static const QStringList choices = numbered(1, 60, kSongs);
    return choices;
}

const QStringList& SpeechPlayMode::modeCaptions()
{
    static const QStringList captions{QStringLiteral("定时播放模式"), QStringLiteral("音乐循环模式"),
                                      QStringLiteral("计时循环模式")};
    return captions;
}

const QStringList& SpeechPlayMode::modeTooltips()
{
    static const QStringList tooltips{
        QStringLiteral("按时间顺序播音一次，在有效的工作时段和列表显示时间内，不循环"),
        QStringLiteral("按照设定的歌曲播放次数播音一次，在有效的工作时段和列表显示时间内，全部循环播音"),
        QStringLiteral("按照设定的时间多少秒后播音一次，在有效的工作时段和列表显示时间内，全部循环播音"),
    };
    return tooltips;
}

SpeechPlayMode::SpeechPlayMode(const QString& controlFile, platform::Trace& trace, QObject* parent)
    : QObject(parent), controlFile_(controlFile), trace_(trace)
{
}

void SpeechPlayMode::restore(const MainOptions& options)
{
    const QString mode = options.ttsSetting(kModeKey);
    // Any text other than "0", "1" or "2" keeps the current mode, which starts as Timed.
    if (mode == QLatin1String("1"))
        mode_ = MusicCount;
    else if (mode == QLatin1String("2"))
        mode_ = TimerLoop;
    else if (mode == QLatin1String("0"))
        mode_ = Timed;
    const QString period = options.ttsSetting(kPeriodKey);
    if (periodChoices().contains(period))
        period_ = period;
    const QString songs = options.ttsSetting(kSongsKey);
    if (songChoices().contains(songs))
        songs_ = songs;
    const QString changeSong = options.ttsSetting(kChangeSongKey);
    // Any other text keeps the current flag.
    if (changeSong == QLatin1String("1") || changeSong == QLatin1String("0"))
        changeSong_ = changeSong == QLatin1String("1");
    // Emitted even when no value changed.
    emit changed();
}

int SpeechPlayMode::periodSeconds() const
{
    // `countOf` drops the last character and parses the rest. "120分" gives 120 and then 7200
    // seconds; "59秒" gives 59.
    const int k = countOf(period_);
    return period_.endsWith(kMinutes) ? k * 60 : k;
}

int SpeechPlayMode::songCount() const { return countOf(songs_); }

void SpeechPlayMode::setMode(Mode mode)
{
    // An int cast to Mode outside 0–2 is refused, and nothing is stored.
    if (mode < Timed || mode > TimerLoop)
        return;
    mode_ = mode;
    store(kModeKey, QString::number(mode));
}

void SpeechPlayMode::setPeriod(const QString& choice)
{
    if (!periodChoices().contains(choice))
        return;
    period_ = choice;
    store(kPeriodKey, choice);
}

void SpeechPlayMode::setSongs(const QString& choice)
{
    if (!songChoices().contains(choice))
        return;
    songs_ = choice;
    store(kSongsKey, choice);
}

void SpeechPlayMode::setChangeSong(bool on)
{
    // No check here: both values are valid, and each call stores the flag.
    changeSong_ = on;
    store(kChangeSongKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void SpeechPlayMode::store(const QString& key, const QString& value)
{
    // A fresh IniFile is pointed at the control file for every change; the write's result is not
    // looked at.
    IniFile ini;
    ini.setPath(controlFile_);
    ini.writeString(kSection, key, value); // a setting that cannot be stored is not worth a box
    trace_.record(QStringLiteral("option"), {{"section", kSection}, {"key", key}, {"value", value}});
    emit changed();
}

} // namespace tov
