#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace tov {

// What reading one data file found. Only regular files are opened, so a FIFO or a device
// named like a data file cannot block the station, and no file is read beyond a bound.
struct FileRead {
    enum Status { Missing, Read, NotRegular, TooLarge, Unreadable };
    Status status = Missing;
    QByteArray bytes;
};

// Far above any table or log the station writes; a file beyond it is a mistake.
constexpr qint64 kMaxDataFileBytes = 16 * 1024 * 1024;

FileRead readRegularFile(const QString& path, qint64 maxBytes = kMaxDataFileBytes);

// Told of every file a read refused (NotRegular, TooLarge, Unreadable), from any thread.
// One listener at a time; an empty function removes it.
using ReadRefusalListener = std::function<void(const QString& path, FileRead::Status status)>;
void setReadRefusalListener(ReadRefusalListener listener);

} // namespace tov
