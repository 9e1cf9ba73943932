#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace tov {

// Which days a task plays: every day, on ticked weekdays, or on one date.
enum class DayChoice { EveryDay, Weekdays, Date };

// The media task editor's fields, with the defaults of a new task. Numbers the operator may
// type freely stay text.
struct TaskForm {
    QString name;
    QTime start{8, 0, 0};
    QTime end{23, 0, 0};
    DayChoice day = DayChoice::EveryDay;
    QString weekdays; // the ticked weekday characters, in any order
    QDate date;
    QString onOff = QStringLiteral("开");
    bool endAfterItems = false;
    QString itemLimit = QStringLiteral("1");
    QString volume = QStringLiteral("50");
    QString playMode = QStringLiteral("循环");
    QStringList media;
    QStringList pictures;
    QString switchTime = QStringLiteral("5");
    bool randomPictures = false;
    QString insertVideo;
    QString insertMinutes = QStringLiteral("0");
    QString upMovePath;
    QString upMoveSpeed = QStringLiteral("2");
    QString upMoveRuns = QStringLiteral("1");

    bool operator==(const TaskForm&) const = default;
};

// The week in the order a day rule is written.
inline const QString kWeekCharacters = QStringLiteral("一二三四五六日");

// The stored day rule: "每天", "指定 yyyy-MM-dd", or the ticked weekdays from 一 to 日
// ("" when none is ticked). // DateSelect
QString dayRuleText(const TaskForm& form);
// A stored rule into the form, by its first character; another first character leaves the
// form's choice as it was.
void readDayRule(TaskForm& form, const QString& rule);
// The operator picks a day option: weekdays in a new task start as 一 to 五, a date as today.
void chooseDay(TaskForm& form, DayChoice day, bool newTask, const QDate& today);

// Whether a list entry is kept when the editor opens: a stream address beginning "mms" or an
// existing file or folder.
bool isReachableEntry(const QString& entry);

} // namespace tov
