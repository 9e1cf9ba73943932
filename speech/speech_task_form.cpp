#include "speech/speech_task_form.h"

#include "store/time_of_day.h"

#include <algorithm>
#include <climits>

namespace tov {
namespace {

const QString kWeek = QStringLiteral("一二三四五六日");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

QString onlyWeekdays(const QString& text)
{
    QString days;
    std::copy_if(kWeek.cbegin(), kWeek.cend(), std::back_inserter(days), [&](QChar c) { return text.contains(c); });
    return days;
}

} // namespace

std::optional<int> typedNumber(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const int value = text.first(digits).toInt(&ok);
    // A number too long for an int is out of every range the editor checks.
    return ok ? value : INT_MAX;
}

bool isRecordingContent(const QString& content)
{
    return content.trimmed().toLower().right(20).contains(QStringLiteral(".wav"));
}

QString contentLengthLabel(const QString& content)
{
    return QStringLiteral("共：%1字 （250字 / 分钟）").arg(content.trimmed().size());
}

QString startWithPriority(const QTime& start, int priority)
{
    const int second = start.second() / 10 * 10 + priority;
    return QTime(start.hour(), start.minute(), second).toString(kTimeFormat);
}

SpeechTaskForm formOf(const TtsTask& task, const QString& content)
{
    SpeechTaskForm form;
    form.name = task.TTS_Name;
    form.content = content.trimmed();
    form.startDate = QDate::fromString(task.TTS_DateStart, kDateFormat);
    const QDate end = QDate::fromString(task.TTS_DateEnd, kDateFormat);
    form.endDate = end.isValid() ? end : form.endDate;
    const QTime start = readTimeOfDay(task.TTS_TimeStart);
    const QTime stop = readTimeOfDay(task.TTS_TimeEnd);
    form.start = start.isValid() ? start : form.start;
    form.end = stop.isValid() ? stop : form.end;
    form.interval = task.TTS_Interval;
    form.delay = task.TTS_Delay;
    form.weekdays = onlyWeekdays(task.TTS_Week);
    form.priority = task.TTS_TimeStart.right(1);
    form.frequency = task.TTS_Frequency;
    form.onOff = task.TTS_Switch;
    form.voice = task.TTS_Speaker;
    form.rate = task.TTS_Rate.toInt();
    form.speechVolume = task.TTS_txtVolume.toInt();
    form.tone = task.TTS_Tone.trimmed() == QStringLiteral("1");
    form.backgroundVolume = task.TTS_BGVolume;
    form.backgroundMusic = task.TTS_BG_Music;
    return form;
}

TtsTask taskOf(const SpeechTaskForm& form)
{
    TtsTask task;
    task.TTS_Name = form.name.trimmed();
    task.TTS_TimeStart = form.start.toString(kTimeFormat);
    task.TTS_TimeEnd = form.end.toString(kTimeFormat);
    task.TTS_DateStart = form.startDate.toString(kDateFormat);
    task.TTS_DateEnd = form.endDate.toString(kDateFormat);
    task.TTS_Week = onlyWeekdays(form.weekdays);
    task.TTS_Interval = form.interval.trimmed();
    task.TTS_Frequency = form.frequency.trimmed();
    task.TTS_BGVolume = form.backgroundVolume.trimmed();
    task.TTS_Tone = form.tone ? QStringLiteral("1") : QStringLiteral("0");
    task.TTS_Speaker = form.voice;
    task.TTS_Rate = QString::number(form.rate);
    task.TTS_txtVolume = QString::number(form.speechVolume);
    task.TTS_BG_Music = form.backgroundMusic;
    task.TTS_Delay = form.delay.trimmed();
    task.TTS_Switch = form.onOff;
    return task;
}

} // namespace tov
