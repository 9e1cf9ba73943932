/*
 * A modal dialog for creating, editing or viewing one speech task, with SpeechTaskEditor deciding
 * what the form holds and whether it may be saved. The static openers build the widgets, fill them
 * through showForm from the editor's form and set the title. showForm and read mirror each other
 * field by field, and read restores the seconds that the time pickers cannot show. Saving,
 * speaking now and closing all go through the editor, and closeEvent tells it the dialog has gone.
 */
#include "speech/ui/speech_task_editor_window.h"

#include "platform/dialogs.h"
#include "speech/imported_text.h"
#include "speech/known_voices.h"
#include "speech/speech_fields.h"
#include "speech/speech_output.h"
#include "station/ui/inner_window.h"
#include "station/ui/named.h"
#include "station/ui/typed_time_fields.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tov {
namespace {

// Monday to Sunday. Checkbox d stands for kWeek.at(d), both on screen and in the stored week
// string.
const QString kWeek = QStringLiteral("一二三四五六日");

// Whole numbers from..to, both inclusive. An editable box also accepts typed text that is not in
// the list.
QComboBox* numbers(const char* name, int from, int to, bool editable)
{
    auto* box = named(new QComboBox, name);
    box->setEditable(editable);
    for (int n = from; n <= to; ++n)
        box->addItem(QString::number(n));
    return box;
}

// The picker shows hours and minutes; a stored time keeps its seconds while they stay.
QTime keptSeconds(const QTime& shown, const QTime& loaded)
{
    // A loaded 08:30:05 shown as 08:30 reads back as 08:30:05; moved to 08:31 it reads back as
    // 08:31:00. An invalid loaded time always gives whole minutes.
    if (loaded.isValid() && shown.hour() == loaded.hour() && shown.minute() == loaded.minute())
        return loaded;
    return QTime(shown.hour(), shown.minute());
}

} // namespace

SpeechTaskEditorWindow* SpeechTaskEditorWindow::openNew(const Uses& uses, QWidget* parent)
{
    auto* window = new SpeechTaskEditorWindow(uses, parent);
    window->setWindowTitle(QStringLiteral("新建播音任务"));
    window->showForm(uses.editor.openNew());
    // The new-task window is shown here; openTask leaves the call to show() out.
    window->show();
    return window;
}

SpeechTaskEditorWindow* SpeechTaskEditorWindow::openTask(const Uses& uses, int index, bool readOnly, QWidget* parent)
{
    const auto mode = readOnly ? SpeechTaskEditor::Mode::View : SpeechTaskEditor::Mode::Edit;
    // When the editor cannot open the task, no window is built and nullptr is returned.
    const std::optional<SpeechTaskForm> form = uses.editor.open(index, mode);
    if (!form)
        return nullptr;
    auto* window = new SpeechTaskEditorWindow(uses, parent);
    window->setWindowTitle(readOnly ? QStringLiteral("查看播音任务") : QStringLiteral("编辑播音任务"));
    window->showForm(*form);
    // A read-only form only disables 保存: the fields stay editable, and 立即播送 still reads them.
    window->save_->setEnabled(!readOnly);
    return window;
}

SpeechTaskEditorWindow::SpeechTaskEditorWindow(const Uses& uses, QWidget* parent) : QDialog(parent), u_(uses)
{
    setObjectName(QStringLiteral("frmTTSModify"));
    // Deleted when closed; any pointer the openers returned is only good until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    build();
    pressNoButtonOnEnter(this);
    takeTypedDigits(this);
    keepInReach(this);
    // Runs now and on each change of the output, so 立即播送 always follows it.
    connect(&u_.output, &SpeechOutput::changed, this, &SpeechTaskEditorWindow::showOutput);
    showOutput();
}

void SpeechTaskEditorWindow::build()
{
    speakNow_ = namedButton("cmdSpeakNow", QStringLiteral("立即播送"));
    save_ = namedButton("cmdSave", QStringLiteral("保存"));
    auto* cancel = namedButton("cmdCancel", QStringLiteral("取消"));
    connect(speakNow_, &QPushButton::clicked, this, &SpeechTaskEditorWindow::speakNow);
    connect(save_, &QPushButton::clicked, this, &SpeechTaskEditorWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {speakNow_, save_, cancel})
        buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addWidget(controlBox());
    right->addWidget(voiceBox());
    right->addWidget(backgroundBox());
    auto* columns = new QHBoxLayout;
    // The content column takes the extra width; the three option boxes stack on the right.
    columns->addWidget(contentBox(), 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

QWidget* SpeechTaskEditorWindow::contentBox()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    name_ = named(new QLineEdit, "txtTTS_Name");
    content_ = named(new QPlainTextEdit, "txtTTS_Content");
    length_ = named(new QLabel, "lblTTS_Count");
    connect(content_, &QPlainTextEdit::textChanged, this, &SpeechTaskEditorWindow::contentChanged);
    auto* importWave = namedButton("cmdImportWav", QStringLiteral("导入音频"), QStringLiteral("可添加已合成的语音文件作为播放对象"));
    auto* importText = namedButton("cmdImportText", QStringLiteral("导入文本"));
    auto* reEdit = namedButton("cmdReEdit", QStringLiteral("重新编辑"));
    connect(importWave, &QPushButton::clicked, this, &SpeechTaskEditorWindow::importWave);
    connect(importText, &QPushButton::clicked, this, &SpeechTaskEditorWindow::importText);
    // The read-only lock set by contentChanged is lifted by this button only: it empties the box
    // and unlocks it.
    connect(reEdit, &QPushButton::clicked, this, [this] {
        content_->clear();
        content_->setReadOnly(false);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(length_, 1);
    for (QPushButton* b : {importWave, importText, reEdit})
        row->addWidget(b);
    column->addWidget(new QLabel(QStringLiteral("任务名称：")));
    column->addWidget(name_);
    column->addWidget(new QLabel(QStringLiteral("播音内容：（输入内容 %Date代表日期，%Week代表星期，%Time代表时间）")));
    column->addWidget(content_, 1);
    column->addLayout(row);
    return box;
}

QWidget* SpeechTaskEditorWindow::controlBox()
{
    auto* box = new QGroupBox(QStringLiteral("任务控制"));
    auto* grid = new QGridLayout(box);
    startDate_ = named(new QDateEdit, "dtpDateStart");
    endDate_ = named(new QDateEdit, "dtpDateEnd");
    for (QDateEdit* d : {startDate_, endDate_}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    start_ = named(new QTimeEdit, "dtpTimeStart");
    end_ = named(new QTimeEdit, "dtpTimeEnd");
    // Only hours and minutes are shown; read() restores the seconds through keptSeconds.
    for (QTimeEdit* t : {start_, end_})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    interval_ = named(new QLineEdit, "txtTTS_Interval");
    interval_->setToolTip(QStringLiteral("每隔多少分钟重新朗读一次,直到结束时间到了为止"));
    delay_ = named(new QLineEdit, "txtTTS_Delay");
    delay_->setToolTip(QStringLiteral("如果正在播音时,则延后多少分钟等待,再播放"));
    auto* week = new QHBoxLayout;
    for (int d = 0; d < kWeek.size(); ++d) {
        auto* day = new QCheckBox(kWeek.at(d));
        // The names chkWeek0 to chkWeek6 follow the position in kWeek.
        day->setObjectName(QStringLiteral("chkWeek%1").arg(d));
        weekdays_.append(day);
        week->addWidget(day);
    }
    // Editable, so a priority typed outside 0–9 still reaches the form as text.
    priority_ = numbers("cboPriority", 0, 9, true);
    priority_->setToolTip(QStringLiteral("0表示最优先（0～9），多个播音任务产生在相同时间，按优先级别排序播出。"));
    frequency_ = numbers("cboFrequency", 1, 10, true);
    onOff_ = named(new QComboBox, "cboTTS_Switch");
    onOff_->addItems({QStringLiteral("开"), QStringLiteral("关")});

    grid->addWidget(new QLabel(QStringLiteral("日期范围")), 0, 0);
    grid->addWidget(startDate_, 0, 1);
    grid->addWidget(endDate_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("时间范围")), 1, 0);
    grid->addWidget(start_, 1, 1);
    grid->addWidget(end_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("间隔")), 2, 0);
    grid->addWidget(interval_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("延时")), 3, 0);
    grid->addWidget(delay_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("星期")), 4, 0);
    grid->addLayout(week, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("优先")), 5, 0);
    grid->addWidget(priority_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("次数")), 6, 0);
    grid->addWidget(frequency_, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("定时")), 7, 0);
    grid->addWidget(onOff_, 7, 1);
    return box;
}

QWidget* SpeechTaskEditorWindow::voiceBox()
{
    auto* box = new QGroupBox(QStringLiteral("语音选项"));
    auto* grid = new QGridLayout(box);
    voiceNames_ = named(new QComboBox, "cboVoice");
    voices_ = named(new QComboBox, "VoiceCB");
    // The hidden box holds installed voice descriptions and is what read() stores. The visible box
    // holds display names, and choosing a name selects that voice's description in the hidden box.
    voices_->setVisible(false);
    connect(voiceNames_, &QComboBox::textActivated, this, [this](const QString& name) {
        const KnownVoice* known = knownVoiceByDisplayName(name);
        // A name with no known voice leaves the hidden choice unchanged.
        if (known)
            voices_->setCurrentText(known->description);
    });
    rate_ = named(new QSlider(Qt::Horizontal), "sldTTS_Rate");
    rate_->setRange(-7, 4);
    rateValue_ = named(new QLabel, "lblTTS_Rate");
    volume_ = named(new QSlider(Qt::Horizontal), "sldTTS_Volume");
    volume_->setRange(1, 100);
    volumeValue_ = named(new QLabel, "lblTTS_Volume");
    connect(rate_, &QSlider::valueChanged, rateValue_, qOverload<int>(&QLabel::setNum));
    connect(volume_, &QSlider::valueChanged, volumeValue_, qOverload<int>(&QLabel::setNum));
    tone_ = named(new QCheckBox(QStringLiteral("提示音")), "chkTTS_Tone");
    grid->addWidget(new QLabel(QStringLiteral("播音员")), 0, 0);
    grid->addWidget(voiceNames_, 0, 1, 1, 2);
    grid->addWidget(tone_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("朗读语速")), 1, 0);
    grid->addWidget(rate_, 1, 1);
    grid->addWidget(rateValue_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(-7～4)")), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("朗读音量")), 2, 0);
    grid->addWidget(volume_, 2, 1);
    grid->addWidget(volumeValue_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("(1～100)")), 2, 3);
    grid->addWidget(voices_, 3, 0);
    return box;
}

QWidget* SpeechTaskEditorWindow::backgroundBox()
{
    auto* box = new QGroupBox(QStringLiteral("设置背景音乐音量，如不添加背景音乐，则使用播放列表的音乐作为背景音乐"));
    auto* grid = new QGridLayout(box);
    backgroundVolume_ = numbers("cboTTS_BGVolume", 0, 100, false);
    backgroundMusic_ = named(new QLineEdit, "txtTTS_BGmusic");
    auto* choose = namedButton("cmdSelectBG", QStringLiteral("选择"));
    auto* clear = namedButton("cmdClearBG", QStringLiteral("清除"));
    connect(choose, &QPushButton::clicked, this, [this] {
        if (u_.pickMusic)
            u_.pickMusic([box = QPointer(backgroundMusic_)](const QString& path) {
                if (box)
                    box->setText(path);
            });
    });
    connect(clear, &QPushButton::clicked, backgroundMusic_, &QLineEdit::clear);
    grid->addWidget(new QLabel(QStringLiteral("音量")), 0, 0);
    grid->addWidget(backgroundVolume_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("背景音乐")), 1, 0);
    grid->addWidget(backgroundMusic_, 1, 1);
    grid->addWidget(choose, 1, 2);
    grid->addWidget(clear, 1, 3);
    return box;
}

void SpeechTaskEditorWindow::showForm(const SpeechTaskForm& form)
{
    name_->setText(form.name);
    content_->setPlainText(form.content);
    startDate_->setDate(form.startDate);
    endDate_->setDate(form.endDate);
    // Kept so that read() can put back the seconds the pickers drop.
    loadedStart_ = form.start;
    loadedEnd_ = form.end;
    start_->setTime(form.start);
    end_->setTime(form.end);
    interval_->setText(form.interval);
    delay_->setText(form.delay);
    for (int d = 0; d < weekdays_.size(); ++d)
        weekdays_[d]->setChecked(form.weekdays.contains(kWeek.at(d)));
    priority_->setCurrentText(form.priority);
    frequency_->setCurrentText(form.frequency);
    // onOff_ and backgroundVolume_ are not editable: a value missing from their lists keeps the
    // previous selection, at first the first item, such as 开.
    onOff_->setCurrentText(form.onOff);
    showVoice(form.voice);
    rate_->setValue(form.rate);
    // Set directly because setValue emits no valueChanged when the value is already current, which
    // would leave the label blank.
    rateValue_->setNum(rate_->value());
    volume_->setValue(form.speechVolume);
    volumeValue_->setNum(volume_->value());
    tone_->setChecked(form.tone);
    backgroundVolume_->setCurrentText(form.backgroundVolume);
    backgroundMusic_->setText(form.backgroundMusic);
}

void SpeechTaskEditorWindow::showVoice(const QString& description)
{
    voices_->clear();
    // The box is refilled before selecting. It is not editable, so a description that is not
    // installed leaves the first installed voice current, and read() would store that one.
    voices_->addItems(u_.fields.installedVoices());
    voices_->setCurrentText(description);
    voiceNames_->clear();
    voiceNames_->addItems(u_.fields.offeredVoices());
    const KnownVoice* known = knownVoiceByDescription(description);
    // -1 leaves the visible name blank when the description is not known or its name is not
    // offered.
    voiceNames_->setCurrentIndex(known ? voiceNames_->findText(known->displayName) : -1);
}

SpeechTaskForm SpeechTaskEditorWindow::read() const
{
    SpeechTaskForm form;
    form.name = name_->text();
    form.content = content_->toPlainText();
    form.startDate = startDate_->date();
    form.endDate = endDate_->date();
    form.start = keptSeconds(start_->time(), loadedStart_);
    form.end = keptSeconds(end_->time(), loadedEnd_);
    form.interval = interval_->text();
    form.delay = delay_->text();
    // Rebuilt in kWeek order: ticking Friday, Monday and Wednesday gives 一三五.
    form.weekdays.clear();
    for (int d = 0; d < weekdays_.size(); ++d)
        if (weekdays_[d]->isChecked())
            form.weekdays += kWeek.at(d);
    form.priority = priority_->currentText();
    form.frequency = frequency_->currentText();
    form.onOff = onOff_->currentText();
    // The stored voice is the hidden description, not the visible display name.
    form.voice = voices_->currentText();
    form.rate = rate_->value();
    form.speechVolume = volume_->value();
    form.tone = tone_->isChecked();
    form.backgroundVolume = backgroundVolume_->currentText();
    form.backgroundMusic = backgroundMusic_->text();
    return form;
}

void SpeechTaskEditorWindow::fill(const QString& name, const QString& content)
{
    name_->setText(name);
    // Only the content is trimmed; the name is kept as given.
    content_->setPlainText(content.trimmed());
}

void SpeechTaskEditorWindow::contentChanged()
{
    const QString text = content_->toPlainText();
    length_->setText(contentLengthLabel(text));
    // Once isRecordingContent accepts the text, the box locks until 重新编辑 is pressed.
    if (isRecordingContent(text))
        content_->setReadOnly(true);
}

void SpeechTaskEditorWindow::importWave()
{
    const QString path = u_.dialogs.openFile(QStringLiteral("添加合成语音文件"), QStringLiteral("WAV Files (*.WAV)"), {});
    if (!path.isEmpty())
        content_->setPlainText(path);
    // Also runs when the chooser was cancelled, refreshing the length label and the lock for the
    // current text.
    contentChanged();
}

void SpeechTaskEditorWindow::importText()
{
    const QString path = u_.dialogs.openFile(QStringLiteral("导入文本内容"), QStringLiteral("txt Files (*.txt)"), {});
    // setPlainText emits textChanged, so contentChanged runs for the imported text.
    if (!path.isEmpty())
        content_->setPlainText(readImportedText(path));
}

void SpeechTaskEditorWindow::save()
{
    SpeechTaskForm form = read();
    // save may change form.delay; that value is shown whether or not the save went through.
    const bool saved = u_.editor.save(form);
    delay_->setText(form.delay);
    if (!saved)
        return;
    // The saved callback is optional and runs before the dialog closes.
    if (u_.saved)
        u_.saved();
    close();
}

void SpeechTaskEditorWindow::speakNow()
{
    // Speaks what the form holds right now, saved or not, then closes without saving.
    u_.editor.speakNow(read());
    close();
}

// Disabled while the output reports its stop control as enabled.
void SpeechTaskEditorWindow::showOutput() { speakNow_->setEnabled(!u_.output.stopEnabled()); }

void SpeechTaskEditorWindow::closeEvent(QCloseEvent* event)
{
    // Closing by 取消, after a save, after 立即播送 or from the title bar passes here, and the editor is
    // told first.
    u_.editor.close();
    QDialog::closeEvent(event);
}

} // namespace tov
