#pragma once

#include "subtitle/subtitle_record.h"

#include <QObject>
#include <QString>

namespace tov {

class SubtitleStore;
namespace platform {
class Dialogs;
}

// What the subtitle window's record buttons and settings do: new, edit, save, cancel,
// delete, sort, and the unsaved settings. The window shows the list and the fields; the
// decisions and their messages are made here.
class SubtitleEditing : public QObject {
    Q_OBJECT
public:
    static inline const QString kClickHint = QStringLiteral("单击查看该行字幕内容，双击编辑该行字幕内容");
    static inline const QString kEditHint = QStringLiteral("编辑字幕状态，列表禁止操作");
    static inline const QString kCreated = QStringLiteral("已新建字幕，并且已自动按时间排序在列表中");
    static inline const QString kEmptyRefused = QStringLiteral("字幕内容不能为空");
    static inline const QString kDuplicateQuestion = QStringLiteral("该字幕已存在,是否真的添加相同的字幕！");
    static inline const QString kTooLongRefused = QStringLiteral("字幕长度超出范围，请重新编辑内容！");
    static inline const QString kTooLongWarning = QStringLiteral("提示：字幕长度超出范围，请减少内容！");
    static inline const QString kEnterRefused = QStringLiteral("不允许输入回车键");
    static inline const QString kSortQuestion = QStringLiteral("是否按开始时间排序");
    static inline const QString kSortTitle = QStringLiteral("排序提示");
    static inline const QString kCloseQuestion = QStringLiteral("设置有改动过，是否保存应用");
    static inline const QString kCloseTitle = QStringLiteral("保存提示");
    static inline const QString kTopRefused = QStringLiteral("数值超出");
    static inline const QString kDeleteTitle = QStringLiteral("删除字幕提示");

    SubtitleEditing(SubtitleStore& store, platform::Dialogs& dialogs, QObject* parent = nullptr);

    // "新建": the record as filled in, weekdays as ticked. False when refused or cancelled.
    bool create(const SubtitleRecord& record);
    // Double-click on row (0-based): the edit state begins.
    void beginEdit(qsizetype row);
    // "保存": the edited row takes the record. False (still editing) when refused or empty.
    bool finishEdit(const SubtitleRecord& record);
    // "取消", and closing the window: the edit state ends without changes.
    void cancelEdit();
    // "删除": asks, naming the subtitle, then removes that row and saves. Refused without a
    // question while fewer than two subtitles exist.
    bool remove(qsizetype row);
    // The header "开始时间" and choosing the timed mode ask before sorting; the sorted list is stored.
    void askToSort();

    bool editing() const { return editRow_ >= 0; }
    qsizetype editRow() const { return editRow_; }
    const QString& status() const { return status_; }
    void setStatus(const QString& text);

    // A setting changed in the window: "保存设置" is enabled.
    void settingsEdited();
    bool settingsDirty() const { return settingsDirty_; }
    // "保存设置".
    bool saveSettings();
    // cboTop typed: the line moves at once; a value outside 0 … 4096 becomes 50 with a message.
    // Returns the value the box then holds.
    QString typeTop(const QString& typed);
    // Closing the window: unsaved settings are saved on yes and dropped on no.
    void close();

signals:
    // The list, the edit state or the status line changed.
    void changed();

private:
    bool save();

    SubtitleStore& store_;
    platform::Dialogs& dialogs_;
    qsizetype editRow_ = -1;
    bool settingsDirty_ = false;
    QString status_;
};

} // namespace tov
