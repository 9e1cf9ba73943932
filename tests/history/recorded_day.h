#pragma once

#include "tests/qt_printers.h"

#include "app/station.h"
#include "tests/advertising/advertising_station.h"
#include "tests/history/history_files.h"

#include <QFileInfo>

namespace tov::testing {

// A simulated station day whose play history the test reads back from the data folder.
struct RecordedDay : AdvertisingStation {
    using AdvertisingStation::AdvertisingStation;

    // Every row so far as "hh:mm:ss-hh:mm:ss seconds kind name item outcome reason"; a path
    // shows its file name.
    QStringList rows()
    {
        HistoryStore& store = station->history().store;
        store.handOver();
        store.waitUntilWritten();
        QStringList out;
        for (const PlayRecord& r : rowsOnDisk(store.path())) {
            const QString item = r.item.startsWith(QLatin1Char('/')) ? QFileInfo(r.item).fileName() : r.item;
            out << QStringList{r.start.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('-')
                                   + r.end.toString(QStringLiteral("HH:mm:ss")),
                               QString::number(r.seconds), r.kind, r.name, item, r.outcome, r.reason}
                       .join(QLatin1Char(' '))
                       .trimmed();
        }
        return out;
    }
};

} // namespace tov::testing
