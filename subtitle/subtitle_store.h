#pragma once

#include "subtitle/subtitle_record.h"
#include "subtitle/subtitle_settings.h"
#include "store/ini_file.h"

#include <QList>
#include <QObject>

namespace tov {

class MainOptions;
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

// The subtitle table of 【SCROLL】.ini (one section "Scroll<n>" per subtitle), the subtitle
// settings in ZM_SET of the options file, and the master switch 滚动文字. It holds the list
// and the settings as the subtitle window shows them; a save writes them back.
class SubtitleStore : public QObject {
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("【SCROLL】.ini");
    static inline const QString kSwitchKey = QStringLiteral("滚动文字");
    static inline const QString kPairRefused = QStringLiteral(" 左移速度或者跳跃时间有误！");
    static constexpr int kContentLimitBytes = 256;

    SubtitleStore(platform::Clock& clock, platform::Dialogs& dialogs, MainOptions& options,
                  const QString& scrollFile, const QString& controlFile, QObject* parent = nullptr);

    // Reads the table and the settings; hand-numbered sections and gaps are kept in number order.
    void load();
    // Writes ZM_SET and the whole table in one write, in timed mode sorted by start time.
    // False, with nothing written, when the MOVE/JUMP pair is refused.
    bool save();
    // The chosen font goes to ZM_SET, then everything is saved; without a choice it only saves.
    bool saveFont(const std::optional<platform::StoredFont>& chosen);
    // Removes the record in row (0-based) and saves; refused while fewer than two records exist.
    bool removeRecord(qsizetype row);
    void appendRecord(const SubtitleRecord& record);
    void replaceRecord(qsizetype row, const SubtitleRecord& record);
    // Sorts by start time as a time of day (stable; an unreadable start goes last).
    void sortByStart();
    // Sorts and writes the list, so the rows shown are the rows stored.
    void saveSortedList();

    const QList<SubtitleRecord>& records() const { return records_; }
    // The records switched on, while the master switch is on.
    QList<SubtitleRecord> activeList() const;
    bool switchedOn() const;

    // The settings as the window holds them, saved or not.
    const SubtitleSettings& settings() const { return settings_; }
    SubtitleSettings& editSettings() { return settings_; }
    // Announces a change of the settings that shows at once (line position, band, font).
    void settingsEdited() { emit settingsChanged(); }
    // Back to the stored settings, dropping the unsaved changes.
    void reloadSettings();

    // Content that a subtitle may hold: fewer than 256 bytes in the code page of the files.
    static bool contentFits(const QString& content);
    // One line: line breaks would cut the stored value.
    static QString oneLine(QString content);

signals:
    void loaded();
    // A save has written everything: the display restarts.
    void saved();
    // The list was sorted and written.
    void sorted();
    void settingsChanged();

private:
    // The record as the list shows it: missing dates, days and switch filled in.
    SubtitleRecord withDefaults(SubtitleRecord record) const;
    void writeTable();

    platform::Clock& clock_;
    platform::Dialogs& dialogs_;
    MainOptions& options_;
    IniFile table_;
    IniFile control_;
    QList<SubtitleRecord> records_;
    SubtitleSettings settings_;
};

} // namespace tov
