#pragma once

#include "speech/speech_task.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <functional>

namespace tov {

class SpeechTaskStore;
namespace platform {
class Dialogs;
}

// What the speech task table (TTS_HFGD_M) shows and the commands on its rows. Every load of
// the store shows all tasks; the date search shows its view until the next load. Row
// numbers count from 0; an empty table shows no task (the window adds a blank row).
class SpeechTaskRows : public QObject {
    Q_OBJECT
public:
    struct Uses {
        SpeechTaskStore& store;
        platform::Dialogs& dialogs;
    };

    explicit SpeechTaskRows(const Uses& uses, QObject* parent = nullptr);

    const QList<SpeechTask>& rows() const { return rows_; }
    // The task of a row; nullptr for the placeholder or a row that does not exist.
    const SpeechTask* task(int row) const;

    void showAll(); // 全部
    void sort();    // 排序, asked first
    // 开关: asks whether to switch the task on (when it is not "开") or off.
    void switchTask(int row);
    // 删除: asked first; refused when the table shows only its placeholder.
    void deleteTask(int row);
    // 日期查找: the tasks valid over the whole period from first to second; with none the
    // table stays as it was.
    void findByDates(const QDate& first, const QDate& second);

signals:
    void changed();

private:
    void showLoaded();

    Uses p_;
    QList<SpeechTask> rows_;
};

} // namespace tov
