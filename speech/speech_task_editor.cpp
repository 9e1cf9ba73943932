/*
 * Runs the speech task editor's form from opening to saving or speaking. openNew and open fill a
 * form and record which section and old name are being edited. save checks the form through
 * accepts and hands it to the task store; speakNow sends the form to the speech output. editIndex_
 * and editOldName_ are shared by open, save and speakNow. close clears both, so a save after close
 * adds a new task rather than changing the old one. The checks run in a fixed order, and the first
 * one that fails shows its message through refuse, which returns false.
 */
#include "speech/speech_task_editor.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "speech/known_voices.h"
#include "speech/speech_fields.h"
#include "speech/speech_output.h"
#include "speech/speech_task_store.h"
#include "station/program_info.h"
#include "station/task_name.h"
#include "store/data_folder.h"

namespace tov {
namespace {

// A form field given as a member pointer, its inclusive range, and the message shown when the
// field's text falls outside that range.
struct NumberCheck {
    QString SpeechTaskForm::*field;
    int min;
    int max;
    const char16_t* message;
};

// Checks 5 to 7, in this order. The accepted value is stored without what followed its digits.
const NumberCheck kNumberChecks[] = {
    {&SpeechTaskForm::interval, 0, 1200, u"不允许间隔分钟超出0-1200之间"},
    {&SpeechTaskForm::frequency, 1, 10, u"不允许次数超出1-10之间"},
    {&SpeechTaskForm::priority, 0, 9, u"不允许优先值超出0-9之间"},
};

// The leading number of the trimmed text, but only when it lies within min..max inclusive. For
// 0..1200, " 15分" gives 15. "abc" gives nothing, and so does a number too long for an int, because
// typedNumber turns that into INT_MAX.
std::optional<int> inRange(const QString& text, int min, int max)
{
    const std::optional<int> value = typedNumber(text.trimmed());
    return value && *value >= min && *value <= max ? value : std::nullopt;
}

} // namespace

SpeechTaskEditor::SpeechTaskEditor(const Uses& uses, QObject* parent) : QObject(parent), p_(uses) {}

SpeechTaskForm SpeechTaskEditor::openNew()
{
    mode_ = Mode::New;
    editIndex_ = 0;
    editOldName_.clear();
    SpeechTaskForm form;
    form.startDate = p_.clock.now().date();
    const QStringList offered = p_.fields.offeredVoices();
    const KnownVoice* first = offered.isEmpty() ? nullptr : knownVoiceByDisplayName(offered.first());
    form.voice = first ? first->description : p_.fields.voice();
    return form;
}

std::optional<SpeechTaskForm> SpeechTaskEditor::open(int index, Mode mode)
{
    const SpeechTask task = p_.store.storedTask(index);
    if (task.name.trimmed().isEmpty())
        return std::nullopt;
    mode_ = mode;
    // The section's own TTS_Index is preferred. When it is missing or 0, the index it was opened
    // by is used, so a later save still changes that section.
    editIndex_ = task.number.value() > 0 ? task.number.value() : index;
    editOldName_ = task.name;
    return formOf(task, p_.store.readContent(task.name));
}

void SpeechTaskEditor::close()
{
    editIndex_ = 0;
    editOldName_.clear();
}

bool SpeechTaskEditor::refuse(const QString& text)
{
    p_.dialogs.message(kMessageTitle, text);
    return false;
}

bool SpeechTaskEditor::accepts(SpeechTaskForm& form)
{
    if (!taskNameAccepted(form.name, p_.dialogs))
        return false;
    if (form.start > form.end)
        return refuse(QStringLiteral("不许结束时间小于开始时间"));
    if (form.endDate < form.startDate)
        return refuse(QStringLiteral("不允许结束日期小于开始日期"));
    if (form.content.trimmed().isEmpty() || form.name.trimmed().isEmpty())
        return refuse(QStringLiteral("不允许任务名称或内容为空"));
    for (const NumberCheck& check : kNumberChecks) {
        const std::optional<int> value = inRange(form.*check.field, check.min, check.max);
        if (!value)
            return refuse(QString::fromUtf16(check.message));
        form.*check.field = QString::number(*value);
    }
    // Unlike the three checks above, a bad delay never stops the save: "130" or "abc" is stored as
    // "0", not clamped to 120.
    const std::optional<int> delay = inRange(form.delay, 0, 120);
    form.delay = delay ? QString::number(*delay) : QStringLiteral("0");
    if (form.weekdays.isEmpty())
        return refuse(QStringLiteral("不允许星期为空"));
    const QString name = form.name.trimmed();
    // The speech task's own section: the store's list is loaded only after the start delay.
    if (isTaskNameTaken(p_.folder, name, {.speechSection = QStringLiteral("TTS%1").arg(editIndex_)}))
        return refuse(QStringLiteral("该名称已存在，请查看音乐列表和语音列表的内容！"));
    return true;
}

bool SpeechTaskEditor::save(SpeechTaskForm& form)
{
    if (mode_ == Mode::View || !accepts(form))
        return false;
    SpeechTask task = taskOf(form);
    // The priority replaces the last digit of the start seconds, so 08:00:27 with priority 5 is
    // stored as 08:00:25. accepts has already limited the priority to 0..9.
    task.start = startWithPriority(form.start, form.priority.toInt());
    // With an edited section the store rewrites it and removes the old content file if the name
    // changed. Otherwise add returns the new section's number, or 0 when the text could not be
    // written, which counts as not stored.
    const bool stored = editIndex_ > 0 ? p_.store.change(editIndex_, editOldName_, task, form.content)
                                       : p_.store.add(task, form.content) > 0;
    if (!stored)
        return refuse(kTextNotSaved);
    close();
    // The reload emits the store's loaded signal, and the task table refreshes from it.
    p_.store.load();
    return true;
}

void SpeechTaskEditor::speakNow(const SpeechTaskForm& form)
{
    SpeechFields& out = p_.fields;
    out.setText(form.content.trimmed());
    // Through its display name, so the speech window shows the voice it speaks with.
    const KnownVoice* known = knownVoiceByDescription(form.voice);
    // An unknown description, or one whose display name the speech window does not offer, is
    // selected by its description instead.
    if (!known || !out.offeredVoices().contains(known->displayName))
        out.selectVoice(form.voice);
    else
        out.chooseShownVoice(known->displayName);
    out.setRate(form.rate);
    out.setSpeechVolume(form.speechVolume);
    out.setBackgroundPath(form.backgroundMusic);
    out.setToneOn(form.tone);
    out.setBackgroundVolume(form.backgroundVolume.toInt());
    p_.output.speak();
    // speakNow also forgets the edited task, so a save that follows adds a new task.
    close();
}

} // namespace tov
