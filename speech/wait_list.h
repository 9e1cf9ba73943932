#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QTime>

namespace tov {

// One occurrence of a speech task today.
struct WaitRow {
    QTime time; // whole seconds
    QString name;
    QString text;
    int task = 0; // the task's row number, which is its section number
    QString status;
    QString delay;     // TTS_Delay, minutes
    QString frequency; // TTS_Frequency

    bool operator==(const WaitRow&) const = default;
};

// HF_WaitList: today's occurrences sorted by time, numbered from 1. An empty list shows one
// blank placeholder row, which is no occurrence.
class WaitList : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 2999;

    enum Column { Number, Time, Name, Content, Task, Status, Delay, Frequency, ColumnCount };
    // The text colour of a row, by its status; the window maps it to its palette.
    enum class Colour { Black, Blue, SystemGrey };
    static constexpr int ColourRole = Qt::UserRole;

    static inline const QString kWaiting = QStringLiteral("待播");
    static inline const QString kOneShot = QStringLiteral("定时");
    static inline const QString kQueued = QStringLiteral("延播");
    static inline const QString kSpoken = QStringLiteral("已播");
    static inline const QString kMissed = QStringLiteral("超时");

    static inline const QString kTimeHeader = QStringLiteral("  时间");
    static inline const QString kStartHeader = QStringLiteral("开始时间");
    static inline const QString kEndHeader = QStringLiteral("结束时间");

    static Colour colourOf(const QString& status);
    // The content, task number and delay columns are kept but not shown.
    static bool isHiddenColumn(int column);

    explicit WaitList(QObject* parent = nullptr);

    const QList<WaitRow>& rows() const { return rows_; }
    // Replaces every row; they are sorted by time, rows of one second keep their order.
    void reset(QList<WaitRow> rows);
    void clear() { reset({}); }
    void setStatus(int row, const QString& status);

    QString timeHeader() const { return timeHeader_; }
    void setTimeHeader(const QString& header);
    // The list is disabled while the speech function is off.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A row was spoken: the list scrolls so that it is the top row.
    void topRowRequested(int row);
    void enabledChanged(bool enabled);

private:
    QVariant cell(const WaitRow& row, int index, int column) const;

    QList<WaitRow> rows_;
    QString timeHeader_ = kTimeHeader;
    bool enabled_ = true;
};

} // namespace tov
