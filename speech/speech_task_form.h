#pragma once

#include "speech/speech_task.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace tov {

// The speech task editor's fields, with the defaults of a new task. Numbers the operator may
// type freely stay text; the start time keeps its seconds, which carry the priority digit.
struct SpeechTaskForm {
    QString name;
    QString content;
    QDate startDate;
    QDate endDate{2099, 12, 31};
    QTime start{8, 0, 0};
    QTime end{23, 10, 0};
    QString interval = QStringLiteral("0");  // minutes, 0 to 1200
    QString delay = QStringLiteral("0");     // minutes, 0 to 120
    QString weekdays = QStringLiteral("一二三四五六日");
    QString priority = QStringLiteral("5");  // 0 first
    QString frequency = QStringLiteral("1"); // 1 to 10
    QString onOff = QStringLiteral("开");
    QString voice; // the engine voice's description
    int rate = 0;
    int speechVolume = 100;
    bool tone = true;
    QString backgroundVolume = QStringLiteral("10");
    QString backgroundMusic;

    bool operator==(const SpeechTaskForm&) const = default;
};

// The leading number of a typed value: nothing when it is empty or does not start with a
// digit ("15分" is 15, "-5" and "abc" are nothing).
std::optional<int> typedNumber(const QString& text);

// Whether the content names a recording rather than a text: ".wav" near its end.
bool isRecordingContent(const QString& content);

// "共：N字 （250字 / 分钟）" for the trimmed content.
QString contentLengthLabel(const QString& content);

// The stored start time with the priority digit as the last digit of its seconds.
QString startWithPriority(const QTime& start, int priority);

// A stored task into the form; the weekdays are those of the week the task names.
SpeechTaskForm formOf(const SpeechTask& task, const QString& content);
// The form as a stored task (the start time as it stands, the index left empty).
SpeechTask taskOf(const SpeechTaskForm& form);

} // namespace tov
