#pragma once

#include "store/file_stamp.h"
#include "store/ini_document.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// Parsed INI files kept until they change on disk; internal to store/.
namespace tov::detail {

// Not thread-safe: callers that share one hold a lock around every use.
class IniCache {
public:
    // The file as it is on disk now, empty when it is missing; null when it cannot be read.
    const IniDocument* current(const QString& path);
    // Saves doc atomically and keeps it as the file's content; false when the save failed.
    bool store(const QString& path, IniDocument doc);

private:
    struct Entry {
        FileStamp stamp;      // a missing file until first seen
        qint64 checkedNs = 0; // when the content last matched bytes
        QByteArray bytes;
        IniDocument doc;

        bool settled() const;
    };

    QHash<QString, Entry> files_;
};

} // namespace tov::detail
