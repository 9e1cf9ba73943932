/*
 * Turns metric families into the Prometheus text exposition body. For each family it writes a HELP
 * line, a TYPE line, and then one line per sample built by sampleLine, which adds the label list
 * in braces and the value formatted by number. Help texts and label values are escaped separately
 * because only label values escape the double quote. Families and samples appear in the order
 * given, with nothing sorted or merged.
 */
#include "monitor/prometheus_text.h"

#include <QLocale>

#include <cmath>

namespace tov {

namespace {

// Help texts escape backslash and newline only.
QString escapedHelp(const QString& help)
{
    QString out;
    out.reserve(help.size());
    for (const QChar c : help) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

// NaN and the infinities get the spellings the format defines. Whole values below 1e15 in
// magnitude print as integers, so 1700000000.0 becomes 1700000000 rather than 1.7e+09. Other
// values use the shortest text that reads back to the same double.
QByteArray number(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    // Whole numbers (counters, byte counts, unix times) without an exponent.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QByteArray::number(static_cast<qint64>(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray sampleLine(const QString& name, const MetricSample& sample)
{
    QString line = name;
    // An empty label list writes the bare name with no braces. A sample with labels {kind, song}
    // and value 3 becomes name{kind="song"} 3. Label names are written as given; only their values
    // are escaped.
    if (!sample.labels.isEmpty()) {
        line += QLatin1Char('{');
        for (qsizetype i = 0; i < sample.labels.size(); ++i) {
            if (i > 0)
                line += QLatin1Char(',');
            line += sample.labels[i].first + QLatin1String("=\"") + escapedLabelValue(sample.labels[i].second)
                    + QLatin1Char('"');
        }
        line += QLatin1Char('}');
    }
    return line.toUtf8() + ' ' + number(sample.value) + '\n';
}

} // namespace

QString escapedLabelValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("\\\"");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

QByteArray prometheusText(const QList<MetricFamily>& families)
{
    QByteArray out;
    for (const MetricFamily& family : families) {
        // Both header lines are written even for a family with no samples, so such a family still
        // appears in the body with its help and type.
        out += "# HELP " + family.name.toUtf8() + ' ' + escapedHelp(family.help).toUtf8() + '\n';
        out += "# TYPE " + family.name.toUtf8() + ' ' + family.type.toUtf8() + '\n';
        for (const MetricSample& sample : family.samples)
            out += sampleLine(family.name, sample);
    }
    return out;
}

} // namespace tov
