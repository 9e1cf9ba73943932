/*
 * Defines the columns of the history detail and the totals, each a title with a function that
 * turns a row into its text. Both lists are function-local statics built on the first call and
 * returned by reference, so every caller shares one column order. The order of entries is the
 * order of the columns.
 */
#include "history/play_columns.h"

#include <cstdlib>

namespace tov {
namespace {

// Local clock time without an offset; the offset gets a column of its own.
QString localTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// "+08:00"
QString offset(const QDateTime& t)
{
    // An offset of -12600 seconds gives 210 minutes, the sign '-', then "03" and "30": "-03:30".
    const int seconds = t.offsetFromUtc();
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

const QList<HistoryColumn<PlayRecord>>& playColumns()
{
    static const QList<HistoryColumn<PlayRecord>> columns{
        {QStringLiteral("开始"), [](const PlayRecord& r) { return localTime(r.start); }},
        {QStringLiteral("结束"), [](const PlayRecord& r) { return localTime(r.end); }},
        {QStringLiteral("UTC偏移"), [](const PlayRecord& r) { return offset(r.start); }},
        {QStringLiteral("秒数"), [](const PlayRecord& r) { return QString::number(r.seconds); }},
        {QStringLiteral("类别"), [](const PlayRecord& r) { return r.kind; }},
        {QStringLiteral("名称"), [](const PlayRecord& r) { return r.name; }},
        {QStringLiteral("文件或文字"), [](const PlayRecord& r) { return r.item; }},
        {QStringLiteral("结果"), [](const PlayRecord& r) { return r.outcome; }},
        {QStringLiteral("原因"), [](const PlayRecord& r) { return r.reason; }},
        {QStringLiteral("增益dB"),
         [](const PlayRecord& r) { return r.gain ? QString::number(*r.gain, 'f', 1) : QString(); }},
    };
    return columns;
}

const QList<HistoryColumn<PlayTotal>>& totalColumns()
{
    static const QList<HistoryColumn<PlayTotal>> columns{
        {QStringLiteral("类别"), [](const PlayTotal& t) { return t.kind; }},
        {QStringLiteral("名称"), [](const PlayTotal& t) { return t.name; }},
        {QStringLiteral("次数"), [](const PlayTotal& t) { return QString::number(t.times); }},
        {QStringLiteral("秒数"), [](const PlayTotal& t) { return QString::number(t.seconds); }},
    };
    return columns;
}

} // namespace tov
