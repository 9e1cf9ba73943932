#include "platform/sim_clock.h"
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace tov::platform;

TEST(Trace, jsonLineLeadsWithTimeAndKindAndKeepsTheFields)
{
    SimClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 1, 5)));
    Trace trace(clock);
    QByteArray line;
    QObject::connect(&trace, &Trace::recorded, [&](const QDateTime& t, const QString& kind, const QJsonObject& f) {
        line = Trace::toJsonLine(t, kind, f);
    });

    trace.record(QStringLiteral("log"), {{"text", QStringLiteral("[x]\"引号\"\n")}});

    EXPECT_TRUE(line.startsWith(R"({"t":"2026-12-14 09:00:01.005","kind":"log",)")) << line.constData();
    const QJsonObject parsed = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(parsed.value("text").toString(), QStringLiteral("[x]\"引号\"\n"));
    EXPECT_FALSE(line.contains('\n'));
}

TEST(Trace, jsonLineWithoutFieldsIsValid)
{
    const QByteArray line = Trace::toJsonLine(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QStringLiteral("k"), {});
    EXPECT_EQ(line, QByteArray(R"({"t":"2026-01-02 03:04:05.000","kind":"k"})"));
}
