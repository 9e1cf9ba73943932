/*
 * Fixture for subtitle tests: builds scroll and control file text from Row and Settings values,
 * writes it into a SimStation's data folder in the files' code page with CR LF line ends, then
 * starts the station and exposes its subtitle parts, the scheduler's line and the traced subtitle
 * events. Tests write the files with put() or putRows() before start(), and call
 * sim.station.reset() first when a test loads several tables in turn.
 */
#pragma once

#include "tests/qt_printers.h"
#include "tests/sim_station.h"
#include "tests/store/code_page.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tov::test {

// A subtitle section as the old program writes it.
struct Row {
    // Defaults make a row given only content show 08:10 to 08:30 every day over a wide date range,
    // switched on.
    QString content;
    QString start = QStringLiteral("08:10:00");
    QString end = QStringLiteral("08:30:00");
    QString startDate = QStringLiteral("2026-01-01");
    QString endDate = QStringLiteral("2099-12-31");
    QString week = QStringLiteral("一二三四五六日");
    // Named as the stored key is spelled, so the section text matches the key written to the file.
    QString swicth = QStringLiteral("开");
};

inline QString scrollSection(int number, const Row& row)
{
    // All values go in one multi-argument arg() call, so a content holding %1 or similar is not
    // substituted again.
    return QStringLiteral("[Scroll%1]\ncontent=%2\nstartTime=%3\nendTime=%4\nstartDate=%5\nendDate=%6\nweek=%7\n"
                          "swicth=%8\n")
        .arg(QString::number(number), row.content, row.start, row.end, row.startDate, row.endDate, row.week,
             row.swicth);
}

// The settings section ZM_SET and the master switch, as stored.
struct Settings {
    // 1 is the list-loop manner and 0 the timed one; the defaults make a moving line at top 50
    // with the switch on.
    int manner = 1;
    QString move = QStringLiteral("5");
    int jump = 50;
    int y = 50;
    int changeTime = 0;
    int noLogoTime = 0;
    bool switchOn = true;
};

inline QString controlText(const Settings& s)
{
    // Each single-argument arg() fills the lowest-numbered marker still left, so the order of
    // calls follows %1 to %7; the back colour, font name and size are always written fixed.
    return QStringLiteral("[复选控制]\n滚动文字=%1\n[ZM_SET]\nManner=%2\nMOVE=%3\nJUMP=%4\nY=%5\ntitleChangeTime=%6\n"
                          "NoLogoTime=%7\nshow_ZM_Backcolor=1\nZM_BackColor=255\nName=宋体\nSize=42\n")
        .arg(s.switchOn ? 1 : 0)
        .arg(s.manner)
        .arg(s.move)
        .arg(s.jump)
        .arg(s.y)
        .arg(s.changeTime)
        .arg(s.noLogoTime);
}

// A station on simulated time, Monday 2026-12-14 08:00, whose data folder holds files written
// as the old program writes them: code page 936 with CR LF.
class SubtitleStation : public ::testing::Test {
protected:
    static inline const QString kScroll = QStringLiteral("【SCROLL】.ini");
    static inline const QString kControl = QStringLiteral("【CONTROL】.ini");

    void put(const QString& name, const QString& text)
    {
        // stored() turns the UTF-8 text into the bytes the files use, for the code page named
        // above.
        QByteArray bytes = stored(text.toUtf8().constData());
        // Collapsing CR LF to LF first and then expanding every LF makes text with either ending
        // come out with single CR LF, never CR CR LF.
        bytes.replace("\r\n", "\n").replace("\n", "\r\n");
        QFile file(sim.file(name));
        // Truncate so a shorter rewrite of the same file leaves no old tail behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void putRows(const QList<Row>& rows)
    {
        QString text;
        for (qsizetype i = 0; i < rows.size(); ++i)
            text += scrollSection(int(i + 1), rows[i]);
        put(kScroll, text);
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(sim.file(name));
        // A missing or unreadable file gives an empty array rather than failing the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    IniFile ini(const QString& name) const
    {
        IniFile file;
        file.setPath(sim.file(name));
        return file;
    }
    QStringList sections(const QString& name) const
    {
        QStringList names;
        ini(name).sectionNames(names);
        return names;
    }

    Station& start() { return sim.start(); }
    SubtitleParts& parts() { return sim.station->subtitles(); }
    const SubtitleScheduler::Line& line() { return parts().scheduler.line(); }

    // The subtitle events so far: "show 甲", "hide 甲".
    QStringList subtitleEvents() const
    {
        QStringList out;
        for (const auto& e : sim.eventsOf(QStringLiteral("subtitle")))
            out << e.fields.value(QStringLiteral("action")).toString() + QLatin1Char(' ')
                    + e.fields.value(QStringLiteral("text")).toString();
        return out;
    }
    // Runs the simulated clock to that time on the current date.
    void runUntil(const QTime& time) { sim.clock.runUntil(QDateTime(sim.clock.now().date(), time)); }

    testing::SimStation sim;
};

} // namespace tov::test
