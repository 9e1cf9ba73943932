/*
 * Renders the column lists as CSV. Each field is quoted only when it needs to be, fields are
 * joined with commas, and each line is encoded as UTF-8 and ends in CR LF. The header and the
 * lines read the same column list, so titles and values stay aligned.
 */
#include "history/play_csv.h"

#include "history/play_columns.h"

namespace tov::play_csv {
namespace {

QString field(const QString& text)
{
    // Text with no comma, quote, CR or LF passes as it is, leading spaces included.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Quotes are doubled inside the quoted field: a"b becomes "a""b" with quotes around it.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

template <class Row>
QByteArray header(const QList<HistoryColumn<Row>>& columns)
{
    QStringList fields;
    for (const HistoryColumn<Row>& c : columns)
        fields << field(c.title);
    return fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

template <class Row>
QByteArray line(const QList<HistoryColumn<Row>>& columns, const Row& row)
{
    QStringList fields;
    for (const HistoryColumn<Row>& c : columns)
        fields << field(c.text(row));
    return fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace

QByteArray rowsHeader() { return header(playColumns()); }

QByteArray rowLine(const PlayRecord& row) { return line(playColumns(), row); }

QByteArray totalsHeader() { return header(totalColumns()); }

QByteArray totalLine(const PlayTotal& total) { return line(totalColumns(), total); }

} // namespace tov::play_csv
