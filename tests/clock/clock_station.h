#pragma once

#include "tests/schedule/station_day.h"

namespace tov::testing {

// A simulated station with the options of the clock tick written as the option panel writes them.
struct ClockStation : StationDay {
    using StationDay::StationDay;

    void option(const char* key, bool on)
    {
        writeIni(DataFolder::kControl, QStringLiteral("复选控制"), QString::fromUtf8(key), on ? "1" : "0");
    }

    void workingHours(const QString& start, const QString& end)
    {
        const QString section = QStringLiteral("广告时间选项");
        writeIni(DataFolder::kControl, section, QStringLiteral("runPic"), QStringLiteral("1"));
        writeIni(DataFolder::kControl, section, QStringLiteral("PicStartTime"), start);
        writeIni(DataFolder::kControl, section, QStringLiteral("PicEndTime"), end);
    }

    void timedShutdown(const QString& at)
    {
        option("是否执行关机时间", true);
        writeIni(DataFolder::kTimerSet, QStringLiteral("定时器时间设置"), QStringLiteral("关机时间"), at);
    }

    // The traced events of a kind as "hh:mm:ss field".
    QStringList timesOf(const QString& kind, const char* field) const
    {
        QStringList out;
        for (const Event& e : eventsOf(kind))
            out << e.t.toString(QStringLiteral("HH:mm:ss ")) + e.fields.value(QLatin1String(field)).toVariant().toString();
        return out;
    }
};

} // namespace tov::testing
