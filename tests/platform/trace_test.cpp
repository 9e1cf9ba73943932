/*
 * Tests for Trace, which stamps each event with the SimClock's time and reports it in up to three
 * ways: the recorded signal for every event, the recordedRare signal for events from record but
 * not recordSimple, and one JSON line per event written to a device set with writeLinesTo. The
 * static toJsonLine builds the line: "t" first, then "kind", then the fields, spelled as Qt's
 * compact JSON writer spells them. Lines reach the device whether or not anyone listens to the
 * signals, and they stop once the device is destroyed.
 */
#include "platform/sim_clock.h"
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

using namespace tov::platform;

TEST(Trace, jsonLineLeadsWithTimeAndKindAndKeepsTheFields)
{
    // The millisecond part of 09:00:01.005 shows in the line as ".005", three digits padded with
    // zeros.
    SimClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 1, 5)));
    Trace trace(clock);
    QByteArray line;
    // The listener builds the line from the signal's arguments; toJsonLine is static and needs no
    // Trace.
    QObject::connect(&trace, &Trace::recorded, [&](const QDateTime& t, const QString& kind, const QJsonObject& f) {
        line = Trace::toJsonLine(t, kind, f);
    });

    // The text mixes brackets, quotes, non-ASCII characters and a newline; all must come back
    // unchanged from parsing, and the newline must be escaped.
    trace.record(QStringLiteral("log"), {{"text", QStringLiteral("[x]\"引号\"\n")}});

    // "t" and "kind" open the object, in that order, before any field.
    EXPECT_TRUE(line.startsWith(R"({"t":"2026-12-14 09:00:01.005","kind":"log",)")) << line.constData();
    const QJsonObject parsed = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(parsed.value("text").toString(), QStringLiteral("[x]\"引号\"\n"));
    // No raw newline byte: the newline inside the text was written as an escape, so each event
    // stays on one line.
    EXPECT_FALSE(line.contains('\n'));
}

TEST(Trace, jsonLineWithoutFieldsIsValid)
{
    // With no fields the line closes right after "kind", with no trailing comma; a time without
    // milliseconds gets ".000".
    const QByteArray line = Trace::toJsonLine(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QStringLiteral("k"), {});
    EXPECT_EQ(line, QByteArray(R"({"t":"2026-01-02 03:04:05.000","kind":"k"})"));
}

// The line writer spells every field as Qt's JSON writer does, so traces stay comparable
// byte for byte with those written before.
TEST(Trace, fieldsAreWrittenAsQtsJsonWriterWritesThem)
{
    // A high surrogate with no low surrogate after it is not valid UTF-16; the line must still
    // match Qt's own output for it.
    const QString loneSurrogate = QString(QChar(0xd800)) + QStringLiteral("x");
    const QJsonObject fields{
        {"ascii", QStringLiteral("plain text 123")},
        {"escapes", QStringLiteral("\"q\" \\ / \b\f\n\r\t") + QChar(0x01) + QChar(0x1f) + QChar(0x7f)},
        {"chinese", QStringLiteral("影音任务“名称”续播")},
        {"emoji", QStringLiteral("a😀b")},
        {"lone", loneSurrogate},
        {"empty", QString()},
        {"zero", 0},
        {"int", 50},
        {"negative", -7},
        {"big", qint64(1) << 40},
        {"whole double", 1000.0},
        {"fraction", 2.5},
        {"tiny", 1e-7},
        {"huge", 1e21},
        {"yes", true},
        {"no", false},
        {"null", QJsonValue()},
        {"array", QJsonArray{1, QStringLiteral("two"), 3.5}},
        {"object", QJsonObject{{"inner", QStringLiteral("值")}}},
    };
    const QDateTime t(QDate(2026, 12, 14), QTime(9, 0, 1, 5));
    // Qt's compact output of the fields, with its opening brace cut off by mid(1), follows a
    // prefix that ends in a comma, giving one object.
    const QByteArray expected = R"({"t":"2026-12-14 09:00:01.005","kind":"k",)"
        + QJsonDocument(fields).toJson(QJsonDocument::Compact).mid(1);

    EXPECT_EQ(Trace::toJsonLine(t, QStringLiteral("k"), fields), expected);
}

// The lines written as events happen are those a listener would make from the signal, for
// both ways of recording, with simple fields in key order whatever order they were given in.
TEST(Trace, linesWrittenAsRecordedMatchTheSignal)
{
    // Starting 2 ms before the new year lets two 1 ms steps cross a second, a day and a year at
    // once.
    SimClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 998)));
    Trace trace(clock);
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    // The buffer takes lines directly from the trace, apart from the listener connected next.
    trace.writeLinesTo(&written);
    QByteArray fromSignal;
    QList<QJsonObject> objects;
    QObject::connect(&trace, &Trace::recorded, [&](const QDateTime& t, const QString& kind, const QJsonObject& f) {
        // The '\n' added here matches the line end written to the device, so the two byte streams
        // compare equal.
        fromSignal += Trace::toJsonLine(t, kind, f) + '\n';
        objects.append(f);
    });

    trace.record(QStringLiteral("log"), {{"text", QStringLiteral("“引号”\t")}, {"n", 7}});
    clock.advanceBy(1); // 23:59:59.999
    // Given as value then player, yet the expected line has player first: recordSimple writes
    // fields in key order.
    trace.recordSimple(QStringLiteral("volume"), {{"value", 42}, {"player", QStringLiteral("wmpPlay")}});
    clock.advanceBy(1); // a new year, day and second
    trace.recordSimple(QStringLiteral("status"), {{"text", QStringLiteral("稍后影音 08:00,早")}, {"field", QStringLiteral("x")}});
    clock.advanceBy(1234);
    trace.record(QStringLiteral("empty"));

    EXPECT_EQ(written.data(), fromSignal);
    // Four calls to record or recordSimple give exactly four lines.
    EXPECT_EQ(written.data().count('\n'), 4);
    EXPECT_TRUE(written.data().contains(R"({"t":"2026-12-31 23:59:59.999","kind":"volume","player":"wmpPlay","value":42})"));
    EXPECT_TRUE(written.data().contains(R"({"t":"2027-01-01 00:00:00.000","kind":"status","field":"x",)"));
    EXPECT_TRUE(written.data().endsWith(R"({"t":"2027-01-01 00:00:01.234","kind":"empty"})" "\n"));
    ASSERT_EQ(objects.size(), 4);
    EXPECT_EQ(objects[1], (QJsonObject{{"player", QStringLiteral("wmpPlay")}, {"value", 42}}));
}

// With no one listening to the signal the lines still come.
TEST(Trace, linesAreWrittenWithoutAnyListener)
{
    SimClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    Trace trace(clock);
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    trace.writeLinesTo(&written);

    trace.recordSimple(QStringLiteral("volume"), {{"player", QStringLiteral("a")}, {"value", -1}});

    EXPECT_EQ(written.data(), QByteArray(R"({"t":"2026-12-14 09:00:00.000","kind":"volume","player":"a","value":-1})" "\n"));
}

// A device that goes before the trace gets no more lines; listeners still hear the events.
TEST(Trace, aDeviceThatIsGoneGetsNoMoreLines)
{
    SimClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    Trace trace(clock);
    QStringList heard;
    // The slot takes only the first two of the signal's three arguments, which Qt's connect
    // allows.
    QObject::connect(&trace, &Trace::recorded, [&](const QDateTime&, const QString& kind) { heard << kind; });
    {
        // The buffer is destroyed at the closing brace while the trace lives on; the later records
        // must not write to it.
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        trace.writeLinesTo(&written);
        trace.record(QStringLiteral("first"));
        EXPECT_EQ(written.data().count('\n'), 1);
    }
    trace.record(QStringLiteral("second"));
    trace.recordSimple(QStringLiteral("third"), {{"value", 1}});

    // Every event, including both after the device is gone, still reaches the listener.
    EXPECT_EQ(heard, QStringList({"first", "second", "third"}));
}

// Listeners to the rare events hear every event but the frequent ones, each with its time.
TEST(Trace, rareEventsLeaveOutWhatRecordSimpleRecords)
{
    SimClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    Trace trace(clock);
    QStringList all;
    QStringList rare;
    QObject::connect(&trace, &Trace::recorded, [&](const QDateTime&, const QString& kind) { all << kind; });
    QObject::connect(&trace, &Trace::recordedRare, [&](const QDateTime& t, const QString& kind, const QJsonObject& f) {
        rare << t.toString(QStringLiteral("HH:mm:ss ")) + kind + QLatin1Char(' ') + f.value("url").toString();
    });
    trace.record(QStringLiteral("play"), {{"url", "a.mp3"}});
    // This recordSimple event shows in the full list but never in the rare one.
    trace.recordSimple(QStringLiteral("volume"), {{"value", 1}});
    clock.advanceBy(1000);
    trace.record(QStringLiteral("play"), {{"url", "b.mp3"}});
    EXPECT_EQ(all, QStringList({"play", "volume", "play"}));
    // Each rare entry carries the clock time of its own record call: the second play comes after
    // the 1000 ms step, so it shows 09:00:01.
    EXPECT_EQ(rare, QStringList({"09:00:00 play a.mp3", "09:00:01 play b.mp3"}));
}
