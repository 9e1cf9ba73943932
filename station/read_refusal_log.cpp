#include "station/read_refusal_log.h"

#include "station/message_log.h"

#include <QMetaObject>

namespace tov {
namespace {

QString reason(FileRead::Status status)
{
    switch (status) {
    case FileRead::NotRegular:
        return QStringLiteral("不是普通文件，未读取:");
    case FileRead::TooLarge:
        return QStringLiteral("文件过大，未读取:");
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
    const QString key = QString::number(status) + path;
    if (said_.contains(key))
        return;
    said_.insert(key);
    log_.append(log_.stamped(reason(status) + path));
}

} // namespace tov
