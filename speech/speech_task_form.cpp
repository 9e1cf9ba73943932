/*
 * Converts between a stored SpeechTask and the editor's SpeechTaskForm, and supplies the small
 * parsing and label helpers the editor uses. formOf reads dates, times and numbers from the task
 * and keeps the form's defaults where a stored end date or time does not parse. taskOf writes them
 * back as text in fixed formats. The priority travels inside the start time's seconds: formOf
 * takes the last character of the stored start text, and startWithPriority puts the digit back.
 */
#include "speech/speech_task_form.h"


#include <algorithm>
#include <climits>

namespace tov {
namespace {

// Week order used for every weekday string: onlyWeekdays keeps only these characters, in this
// order, so "日一三x" becomes "一三日".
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
    // Only ASCII digits at the very start count, so a leading space or sign gives nothing; callers
    // trim first.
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
    // Only the last 20 characters of the lowercased, trimmed content are searched.
    // "D:\rec\Notice.WAV" counts, while a long text that mentions ".wav" early on does not.
    return content.trimmed().toLower().right(20).contains(QStringLiteral(".wav"));
}

QString contentLengthLabel(const QString& content)
{
    return QStringLiteral("共：%1字 （250字 / 分钟）").arg(content.trimmed().size());
}

QString startWithPriority(const QTime& start, int priority)
{
    // The tens of the seconds are kept and the units become the priority: 08:00:37 with priority 2
    // gives 30 + 2, so 08:00:32.
    const int second = start.second() / 10 * 10 + priority;
    return QTime(start.hour(), start.minute(), second).toString(kTimeFormat);
}

SpeechTaskForm formOf(const SpeechTask& task, const QString& content)
{
    SpeechTaskForm form;
    form.name = task.name;
    form.content = content.trimmed();
    form.startDate = QDate::fromString(task.firstDate, kDateFormat);
    const QDate end = QDate::fromString(task.lastDate, kDateFormat);
    // An end date or time that does not parse as stored keeps the form default, 2099-12-31,
    // 08:00:00 or 23:10:00.
    form.endDate = end.isValid() ? end : form.endDate;
    const QTime start = task.start.value();
    const QTime stop = task.end.value();
    form.start = start.isValid() ? start : form.start;
    form.end = stop.isValid() ? stop : form.end;
    form.interval = task.interval.text();
    form.delay = task.maxDelay.text();
    form.weekdays = onlyWeekdays(task.weekdays);
    // The priority is the last character of the stored start text, so "08:00:25" gives "5".
    form.priority = task.start.text().right(1);
    form.frequency = task.repeats.text();
    form.onOff = task.enabled.text();
    form.voice = task.voice;
    form.rate = task.rate.value();
    form.speechVolume = task.speechVolume.value();
    form.tone = task.tone.value();
    form.backgroundVolume = task.musicVolume.text();
    form.backgroundMusic = task.music;
    return form;
}

SpeechTask taskOf(const SpeechTaskForm& form)
{
    SpeechTask task;
    task.name = form.name.trimmed();
    task.start = form.start.toString(kTimeFormat);
    task.end = form.end.toString(kTimeFormat);
    task.firstDate = form.startDate.toString(kDateFormat);
    task.lastDate = form.endDate.toString(kDateFormat);
    task.weekdays = onlyWeekdays(form.weekdays);
    task.interval = form.interval.trimmed();
    task.repeats = form.frequency.trimmed();
    task.musicVolume = form.backgroundVolume.trimmed();
    task.tone = flagText(form.tone);
    task.voice = form.voice;
    task.rate = QString::number(form.rate);
    task.speechVolume = QString::number(form.speechVolume);
    task.music = form.backgroundMusic;
    task.maxDelay = form.delay.trimmed();
    task.enabled = form.onOff;
    return task;
}

} // namespace tov
