#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace tov {

// One value of a metric with its labels.
struct MetricSample {
    QList<std::pair<QString, QString>> labels;
    double value = 0;
};

// A metric as Prometheus' text format (0.0.4) names it: help, type and its samples.
struct MetricFamily {
    QString name;
    QString help;
    QString type; // "gauge" or "counter"
    QList<MetricSample> samples;
};

// The families as an exposition body, UTF-8, one line each sample.
QByteArray prometheusText(const QList<MetricFamily>& families);

// A label value as it stands between the quotes: backslash, double quote and newline escaped.
QString escapedLabelValue(const QString& value);

} // namespace tov
