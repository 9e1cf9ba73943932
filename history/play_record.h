#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tov {

// One item that ran on the station: what it was, when, how long and how it ended.
struct PlayRecord {
    QDateTime start; // local time with its offset from UTC
    QDateTime end;
    qint64 seconds = 0; // played, pauses left out
    QString kind;
    QString name; // task or announcement
    QString item; // file path or text
    QString outcome;
    QString reason; // why it failed or was cut
    std::optional<double> gain; // dB that evened its loudness, while that option is on
};

// The kinds and outcomes as the rows and the reports show them.
namespace play_kind {
inline const QString kTaskItem = QStringLiteral("影音任务");
inline const QString kInsertedVideo = QStringLiteral("插播视频");
inline const QString kAdvertPicture = QStringLiteral("广告图片");
inline const QString kTaskPicture = QStringLiteral("任务图片");
inline const QString kAdvertMusic = QStringLiteral("广告音乐");
inline const QString kOperatorItem = QStringLiteral("手动播放");
inline const QString kBackgroundMusic = QStringLiteral("背景音乐");
inline const QString kAnnouncement = QStringLiteral("播音任务");
inline const QString kSubtitle = QStringLiteral("字幕");
inline const QString kChime = QStringLiteral("整点报时");
inline const QString kShutdown = QStringLiteral("定时关机");
// Every kind, in the order the window offers them.
inline const QStringList kAll{kTaskItem,     kInsertedVideo, kAdvertPicture, kTaskPicture, kAdvertMusic, kOperatorItem,
                              kBackgroundMusic, kAnnouncement, kSubtitle,     kChime,       kShutdown};
} // namespace play_kind

namespace play_outcome {
inline const QString kPlayed = QStringLiteral("播完");
inline const QString kCut = QStringLiteral("中断");
inline const QString kFailed = QStringLiteral("失败");
// A shutdown's answers.
inline const QString kShutdownStarted = QStringLiteral("开始关机");
inline const QString kShutdownCancelled = QStringLiteral("取消关机");
} // namespace play_outcome

namespace play_reason {
inline const QString kMissingFile = QStringLiteral("文件不存在");
inline const QString kUnplayableFile = QStringLiteral("文件无法播放");
// Who cut an item short.
inline const QString kCutByTask = QStringLiteral("任务");
inline const QString kCutByStop = QStringLiteral("停止");
inline const QString kCutByOperator = QStringLiteral("操作员");
} // namespace play_reason

} // namespace tov
