#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace tov {

// What reading one data file found. Only regular files are opened, so a FIFO or a device
// named like a data file cannot block the station, and no file is read beyond a bound.
struct FileRead {
    // Reads end in the first five; the others are faults found in what was read, or a
    // write kept back, told through the same listener.
    enum Status {
        Missing,
        Read,
        NotRegular,
        TooLarge,
        Unreadable,
        NotText,       // no text at all: NUL bytes outside UTF-16 with a byte order mark
        LineTooLong,   // a line past kMaxLineBytes, read only that far
        LinkedOutside, // a link out of the data folder: read, its changes kept in memory
        CountMismatch, // a count that disagrees with the entries listed
        OutOfRange,    // a number outside its range, put back in range
    };
    Status status = Missing;
    QByteArray bytes;
};

// Far above any table or log the station writes; a file beyond it is a mistake.
constexpr qint64 kMaxDataFileBytes = 16 * 1024 * 1024;
// Far above any path or text a line of a table holds; a longer line is read only that far.
constexpr qsizetype kMaxLineBytes = 32 * 1024;

FileRead readRegularFile(const QString& path, qint64 maxBytes = kMaxDataFileBytes);

// Told of every file a read refused (NotRegular, TooLarge, Unreadable) and of every fault
// reported, from any thread. One listener at a time; an empty function removes it.
using ReadRefusalListener = std::function<void(const QString& path, FileRead::Status status)>;
void setReadRefusalListener(ReadRefusalListener listener);
// Tells the listener of a fault found in a data file that was read all the same.
void reportFileFault(const QString& path, FileRead::Status status);

} // namespace tov
