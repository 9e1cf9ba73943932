#include "history/play_csv.h"

namespace tov::play_csv {
namespace {

QString field(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray line(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << field(f);
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QString localTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// "+08:00"
QString offset(const QDateTime& t)
{
    const int seconds = t.offsetFromUtc();
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QByteArray rowsHeader()
{
    return line({QStringLiteral("开始"), QStringLiteral("结束"), QStringLiteral("UTC偏移"), QStringLiteral("秒数"),
                 QStringLiteral("类别"), QStringLiteral("名称"), QStringLiteral("文件或文字"), QStringLiteral("结果"),
                 QStringLiteral("原因"), QStringLiteral("增益dB")});
}

QByteArray rowLine(const PlayRecord& row)
{
    return line({localTime(row.start), localTime(row.end), offset(row.start), QString::number(row.seconds), row.kind,
                 row.name, row.item, row.outcome, row.reason, row.gain ? QString::number(*row.gain, 'f', 1) : QString()});
}

QByteArray totalsHeader()
{
    return line({QStringLiteral("类别"), QStringLiteral("名称"), QStringLiteral("次数"), QStringLiteral("秒数")});
}

QByteArray totalLine(const PlayTotal& total)
{
    return line({total.kind, total.name, QString::number(total.times), QString::number(total.seconds)});
}

} // namespace tov::play_csv
