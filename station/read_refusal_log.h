#pragma once

#include "store/regular_file.h"

#include <QSet>
#include <QString>

namespace tov {

class MessageLog;

// Says in the message log, once per file and reason, that the store refused to read a data
// file (no regular file, too large, unreadable) or found a fault in one, or kept a write in
// memory. Listens while it lives.
class ReadRefusalLog {
public:
    explicit ReadRefusalLog(MessageLog& log);
    ~ReadRefusalLog();
    ReadRefusalLog(const ReadRefusalLog&) = delete;
    ReadRefusalLog& operator=(const ReadRefusalLog&) = delete;

private:
    void tell(const QString& path, FileRead::Status status);

    MessageLog& log_;
    QSet<QString> said_;
};

} // namespace tov
