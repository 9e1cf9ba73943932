/*
 * Turns the store's read refusals into message log lines, each path and status said once for the
 * life of the object. The listener set in the constructor passes each report to the log's thread,
 * where tell checks and records the key. The destructor removes the listener.
 */
#include "station/read_refusal_log.h"

#include "station/message_log.h"

#include <QMetaObject>

namespace tov {
namespace {

QString reason(FileRead::Status status)
{
    // Maps a status to the text put before the path; any status not listed gets the generic
    // unreadable text.
    switch (status) {
    case FileRead::NotRegular:
        return QStringLiteral("不是普通文件，未读取:");
    case FileRead::TooLarge:
        return QStringLiteral("文件过大，未读取:");
    case FileRead::NotText:
        return QStringLiteral("文件不是文本，未读取:");
    case FileRead::LineTooLong:
        return QStringLiteral("文件中有过长的行，只读取了其开头:");
    case FileRead::LinkedOutside:
        return QStringLiteral("文件是指向数据文件夹以外的链接，改动未保存:");
    case FileRead::CountMismatch:
        return QStringLiteral("文件中的数量与所列条目不符，已按所列条目读取:");
    case FileRead::OutOfRange:
        return QStringLiteral("文件中的数值超出范围，已改到范围内:");
    default:
        return QStringLiteral("文件无法读取:");
    }
}

} // namespace

ReadRefusalLog::ReadRefusalLog(MessageLog& log) : log_(log)
{
    setReadRefusalListener([this](const QString& path, FileRead::Status status) {
        // Reads happen in worker threads too; the log lives in its own.
        QMetaObject::invokeMethod(&log_, [this, path, status] { tell(path, status); });
    });
}

ReadRefusalLog::~ReadRefusalLog() { setReadRefusalListener({}); }

void ReadRefusalLog::tell(const QString& path, FileRead::Status status)
{
    // The key joins the status number and the path, so one file is reported once for each distinct
    // reason.
    const QString key = QString::number(status) + path;
    if (said_.contains(key))
        return;
    said_.insert(key);
    log_.append(log_.stamped(reason(status) + path));
}

} // namespace tov
