/*
 * Builds the frameless speech window: the play-mode panel and wait list on the left, the text box,
 * voice settings and command buttons on the right, the task and script tabs below, then a status
 * row, with a clock in the title bar. Widgets write into the shared speech parts, and those parts'
 * signals redraw the widgets through showOutput and showModes. While a redraw runs, showing_ is
 * set so the widgets' own change signals are not written back into the model. Visibility goes
 * through WindowStates: hiding, closing and the return button set the state, and its
 * visibilityChanged signal shows or hides the window. Task and script editors open as separate
 * dialogs built from editorUses.
 */
#include "speech/ui/speech_window.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "speech/speech_parts.h"
#include "speech/ui/script_editor_window.h"
#include "speech/ui/scripts_tab.h"
#include "speech/ui/speech_task_editor_window.h"
#include "speech/ui/speech_task_tab.h"
#include "station/status_line.h"
#include "station/ui/inner_window.h"
#include "station/ui/named.h"
#include "station/ui/title_bar.h"
#include "station/ui/typed_time_fields.h"
#include "station/window_states.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

namespace tov {

namespace {

// Order matters: statusRow makes one label per entry in this order, and showStatus finds a field's
// label by its position here.
const QList<const QString*> kStatusFields{&StatusLine::kMedia, &StatusLine::kSpeech, &StatusLine::kShutdown,
                                          &StatusLine::kWorkingHours};

// Sets the object name and tooltip in one call; the default empty tip leaves the button without a
// tooltip.
QPushButton* button(const char* name, const QString& caption, const QString& tip = QString())
{
    auto* b = named(new QPushButton(caption), name);
    b->setToolTip(tip);
    return b;
}

// Only the range is set here; showOutput sets the value.
QSlider* slider(const char* name, int min, int max)
{
    auto* s = named(new QSlider(Qt::Horizontal), name);
    s->setRange(min, max);
    return s;
}

} // namespace

// The timer is created with a 1000 ms period but only runs between showEvent and hideEvent.
SpeechWindow::SpeechWindow(const Uses& uses, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), u_(uses),
      clockTimer_(uses.clock.createTimer(QStringLiteral("Label10"), 1000, this, platform::Timer::Kind::SecondTick))
{
    setObjectName(kName);
    keepInReach(this);
    dragByBackground(this);
    setWindowTitle(QStringLiteral("播音任务"));
    // Build order matters. modePanel, textPanel and settingsPanel create the widgets that the
    // connections and the first redraws below use. taskTabs must come after modePanel, because it
    // connects waitListView_.
    auto* columns = new QHBoxLayout;
    columns->addWidget(modePanel(), 2);
    auto* right = new QVBoxLayout;
    right->addWidget(textPanel(), 1);
    right->addWidget(settingsPanel());
    right->addWidget(buttonRow());
    columns->addLayout(right, 3);
    auto* all = new QVBoxLayout(this);
    clockLabel_ = named(new QLabel, "Label10");
    // The title bar's hide button only clears the window state; the actual hide comes back through
    // visibilityChanged.
    all->addWidget(titleBar(this, {.title = QStringLiteral("Tovaro播音大师"),
                                   .hide = [this] { u_.windows.setVisible(kName, false); },
                                   .pointsLarger = 4,
                                   .beforeButtons = clockLabel_}));
    all->addLayout(columns, 1);
    all->addWidget(taskTabs(), 1);
    all->addWidget(statusRow());
    resize(1180, 760);
    takeTypedDigits(this);

    SpeechOutput& out = u_.speech.output;
    connect(&u_.speech.fields, &SpeechFields::changed, this, &SpeechWindow::showOutput);
    connect(&out, &SpeechOutput::changed, this, &SpeechWindow::showOutput);
    // Highlights the word being spoken by selecting from position to position + length. Moving the
    // cursor does not change the text, so typed is not triggered.
    connect(&out, &SpeechOutput::wordReached, this, [this](int position, int length) {
        QTextCursor c(textBox_->document());
        c.setPosition(position);
        c.setPosition(position + length, QTextCursor::KeepAnchor);
        textBox_->setTextCursor(c);
    });
    connect(&out, &SpeechOutput::selectAll, textBox_, &QPlainTextEdit::selectAll);
    connect(&u_.speech.mode, &SpeechPlayMode::changed, this, &SpeechWindow::showModes);
    connect(&u_.speech.scheduler, &SpeechScheduler::todayCountChanged, todayCountLabel_, &QLabel::setText);
    // The tip label is visible only while the tip has text.
    connect(&u_.speech.scheduler, &SpeechScheduler::maxRowsTipChanged, this, [this](const QString& tip) {
        maxRowsTipLabel_->setText(tip);
        maxRowsTipLabel_->setVisible(!tip.isEmpty());
    });
    connect(&u_.status, &StatusLine::changed, this, &SpeechWindow::showStatus);
    connect(&u_.windows, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == kName)
            setWindowVisible(visible);
    });
    connect(clockTimer_, &platform::Timer::timeout, this, &SpeechWindow::showClock);
    // The first fill does what the signals do later: output, modes, each status field and today's
    // count, then visibility from the saved window state.
    showOutput();
    showModes();
    for (const QString* field : kStatusFields)
        showStatus(*field, u_.status.text(*field));
    todayCountLabel_->setText(u_.speech.scheduler.todayCount());
    setWindowVisible(u_.windows.isVisible(kName));
}

QWidget* SpeechWindow::textPanel()
{
    auto* panel = new QWidget;
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    textBox_ = named(new QPlainTextEdit, "MainTxtBox");
    // textChanged fires for setPlainText too; typed skips those calls through showing_.
    connect(textBox_, &QPlainTextEdit::textChanged, this, &SpeechWindow::typed);
    levelBar_ = named(new QProgressBar, "PrBrVlmShow");
    levelBar_->setRange(0, SpeechOutput::kLevelMaximum);
    levelBar_->setTextVisible(false);
    levelBar_->setFormat(QStringLiteral("动态"));
    lengthLabel_ = named(new QLabel, "Label14");
    auto* below = new QHBoxLayout;
    below->addWidget(new QLabel(QStringLiteral("动态")));
    below->addWidget(levelBar_, 1);
    below->addWidget(lengthLabel_);
    box->addWidget(textBox_, 1);
    box->addLayout(below);
    return panel;
}

QWidget* SpeechWindow::settingsPanel()
{
    SpeechFields& out = u_.speech.fields;
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    // voiceBox_ lists the voices offered for choosing. installedVoicesBox_ stays hidden and only
    // mirrors the installed voices, with the current one selected.
    voiceBox_ = named(new QComboBox, "cboVoice");
    installedVoicesBox_ = named(new QComboBox, "VoiceCB");
    installedVoicesBox_->setVisible(false);
    // textActivated is sent only for a user's pick, so this connection needs no showing_ guard.
    connect(voiceBox_, &QComboBox::textActivated, &out, &SpeechFields::chooseShownVoice);
    auto* dictionary = button("cmdDictionary", QStringLiteral("中文发音词典编辑器"));
    connect(dictionary, &QPushButton::clicked, this, &SpeechWindow::openDictionaryEditor);

    rateSlider_ = slider("RateSldr", -7, 4);
    rateLabel_ = named(new QLabel, "lblTTS_Rate");
    // valueChanged also fires when showOutput sets the slider, so the guard keeps a redraw from
    // writing the same value back.
    connect(rateSlider_, &QSlider::valueChanged, &out, [this, &out](int v) {
        if (!showing_)
            out.setRate(v);
    });
    volumeSlider_ = slider("VolumeSldr", 0, 100);
    volumeLabel_ = named(new QLabel, "lblTTS_Volume");
    connect(volumeSlider_, &QSlider::valueChanged, &out, [this, &out](int v) {
        if (!showing_)
            out.setSpeechVolume(v);
    });

    backgroundVolumeBox_ = named(new QComboBox, "cboM_mscVlm");
    // Items 0 to 100 make each index equal to its volume, so the index is sent as the volume here
    // and set from the volume in showOutput.
    for (int v = 0; v <= 100; ++v)
        backgroundVolumeBox_->addItem(QString::number(v));
    connect(backgroundVolumeBox_, &QComboBox::currentIndexChanged, &out, [this, &out](int v) {
        if (!showing_)
            out.setBackgroundVolume(v);
    });
    toneCheck_ = named(new QCheckBox(QStringLiteral("提示音")), "chkMTone");
    connect(toneCheck_, &QCheckBox::toggled, &out, [this, &out](bool on) {
        if (!showing_)
            out.setToneOn(on);
    });
    backgroundPathEdit_ = named(new QLineEdit, "txtBG_path");
    // textEdited is not sent by setText, so the 路径错误 prefix that showOutput writes never reaches
    // the stored path.
    connect(backgroundPathEdit_, &QLineEdit::textEdited, &out, &SpeechFields::setBackgroundPath);
    auto* choose = button("cmdSelectBG", QStringLiteral("选择"));
    connect(choose, &QPushButton::clicked, this, &SpeechWindow::chooseMusic);

    grid->addWidget(new QLabel(QStringLiteral("播音员")), 0, 0);
    grid->addWidget(voiceBox_, 0, 1);
    grid->addWidget(dictionary, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("语速")), 1, 0);
    grid->addWidget(rateSlider_, 1, 1);
    grid->addWidget(rateLabel_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("音量")), 2, 0);
    grid->addWidget(volumeSlider_, 2, 1);
    grid->addWidget(volumeLabel_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("背景音量")), 3, 0);
    grid->addWidget(backgroundVolumeBox_, 3, 1);
    grid->addWidget(toneCheck_, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("背景音乐")), 4, 0);
    grid->addWidget(backgroundPathEdit_, 4, 1, 1, 2);
    grid->addWidget(choose, 4, 3);
    grid->addWidget(installedVoicesBox_, 5, 0);
    return panel;
}

QWidget* SpeechWindow::buttonRow()
{
    SpeechOutput& out = u_.speech.output;
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    speakButton_ = button("cmdSpeak", QStringLiteral("朗读"), QStringLiteral("立即朗读当前内容"));
    stopButton_ = button("cmdStop", QStringLiteral("停止"), QStringLiteral("立即停止当前内容的朗读"));
    saveWaveButton_ = button("cmdSaveWav", QStringLiteral("生成语音"), QStringLiteral("生成语音文件"));
    openWaveButton_ = button("cmdOpenWav", QStringLiteral("导入语音"), QStringLiteral("导入语音文件wav格式，并立即播放"));
    importTextButton_ = button("cmdImport", QStringLiteral("导入文本"));
    clearButton_ = button("cmdClear", QStringLiteral("清空"), QStringLiteral("清空当前内容"));
    auto* back = button("cmdReturn", QStringLiteral("返回主控制台"));
    // A text started by hand is spoken once.
    connect(speakButton_, &QPushButton::clicked, &out, [&out] {
        out.setRepeatCount(1);
        out.speak();
    });
    connect(stopButton_, &QPushButton::clicked, &out, &SpeechOutput::stop);
    SpeechFileCommands& files = u_.speech.fileCommands;
    connect(saveWaveButton_, &QPushButton::clicked, this, [&files] { files.saveSpeechFile(); });
    connect(openWaveButton_, &QPushButton::clicked, this, [&files] { files.openWave(); });
    connect(importTextButton_, &QPushButton::clicked, this, [&files] { files.importText(); });
    connect(clearButton_, &QPushButton::clicked, &u_.speech.fields, &SpeechFields::clear);
    connect(back, &QPushButton::clicked, this, [this] {
        // Shows the main window before hiding this one.
        u_.windows.setVisible(WindowStates::kMain, true);
        u_.windows.setVisible(kName, false);
    });
    for (QPushButton* b :
         {speakButton_, stopButton_, saveWaveButton_, openWaveButton_, importTextButton_, clearButton_, back})
        row->addWidget(b);
    return panel;
}

QWidget* SpeechWindow::modePanel()
{
    SpeechPlayMode& mode = u_.speech.mode;
    auto* panel = new QWidget;
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    const QStringList captions = SpeechPlayMode::modeCaptions();
    const QStringList tips = SpeechPlayMode::modeTooltips();
    // One radio button per caption. Its position is the mode value, both for setMode here and when
    // showModes picks the button by mode().
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i]);
        option->setObjectName(QStringLiteral("OptPlayTTSmode%1").arg(i));
        // tips.value gives an empty tip when there are fewer tips than captions.
        option->setToolTip(tips.value(i));
        // Only the button being switched on sets the mode; the toggled(false) of the button losing
        // its check is ignored.
        connect(option, &QRadioButton::toggled, &mode, [this, &mode, i](bool on) {
            if (on && !showing_)
                mode.setMode(SpeechPlayMode::Mode(i));
        });
        playModeOptions_.append(option);
        box->addWidget(option);
    }
    periodBox_ = named(new QComboBox, "cboTimeCountplayTTS");
    periodBox_->addItems(SpeechPlayMode::periodChoices());
    connect(periodBox_, &QComboBox::textActivated, &mode, &SpeechPlayMode::setPeriod);
    songCountBox_ = named(new QComboBox, "cboPlayMusicNum");
    songCountBox_->addItems(SpeechPlayMode::songChoices());
    connect(songCountBox_, &QComboBox::textActivated, &mode, &SpeechPlayMode::setSongs);
    changeSongCheck_ = named(new QCheckBox(QStringLiteral("切歌")), "chkChangeSongToSpeak");
    changeSongCheck_->setToolTip(QStringLiteral("播音结束，主面板的播放列表立即播放下一首歌曲"));
    connect(changeSongCheck_, &QCheckBox::toggled, &mode, [this, &mode](bool on) {
        if (!showing_)
            mode.setChangeSong(on);
    });
    auto* settings = new QHBoxLayout;
    settings->addWidget(periodBox_);
    settings->addWidget(songCountBox_);
    settings->addWidget(changeSongCheck_);
    box->addLayout(settings);

    waitListView_ = named(new QTableView, "HF_WaitList");
    // The view shows the shared wait-list model directly; the loop below hides the columns that
    // WaitList marks as hidden.
    waitListView_->setModel(&u_.speech.waitList);
    waitListView_->verticalHeader()->setVisible(false);
    waitListView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    waitListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < WaitList::ColumnCount; ++c)
        waitListView_->setColumnHidden(c, WaitList::isHiddenColumn(c));
    // The name takes what the short columns leave, so "状态" never hides behind a scroll bar.
    QHeaderView* header = waitListView_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(WaitList::Name, QHeaderView::Stretch);
    // The wait list can ask for one of its rows to be scrolled to the top of the view.
    connect(&u_.speech.waitList, &WaitList::topRowRequested, waitListView_, [this](int row) {
        waitListView_->scrollTo(u_.speech.waitList.index(row, 0), QAbstractItemView::PositionAtTop);
    });
    connect(&u_.speech.waitList, &WaitList::enabledChanged, waitListView_, &QWidget::setEnabled);
    // Enabled state follows the wait list, starting from its present value.
    waitListView_->setEnabled(u_.speech.waitList.isEnabled());
    todayCountLabel_ = named(new QLabel, "Label15");
    maxRowsTipLabel_ = named(new QLabel, "lblMaxRowsTips");
    maxRowsTipLabel_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    maxRowsTipLabel_->setVisible(false);
    box->addWidget(waitListView_, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(todayCountLabel_);
    labels->addWidget(maxRowsTipLabel_);
    box->addLayout(labels);
    return panel;
}

QWidget* SpeechWindow::taskTabs()
{
    SpeechParts& speech = u_.speech;
    tabs_ = named(new QTabWidget, "SSTab1");
    auto show = [this] { u_.windows.setVisible(kName, true); };
    // The task tab goes in first, at index 0, which showTaskTab selects. Its showWindow callback
    // only sets this window visible.
    tabs_->addTab(new SpeechTaskTab({speech.taskRows, speech.options(), u_.clock, [this] { openNewTask(); },
                                     [this](int index, bool readOnly) { openTask(index, readOnly); },
                                     [this](int index) { playTaskNow(index); }, show}),
                  QStringLiteral("播音任务"));
    tabs_->addTab(new ScriptsTab({speech.scriptList, speech.scripts, speech.fields, speech.options(),
                                  [this](ScriptEditor::Mode mode, const Script& script) {
                                      openScriptEditor(mode, script);
                                  }}),
                  QStringLiteral("播音文稿"));
    connect(waitListView_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The row is checked against rows() before its task number is read, and that task then
        // opens read-only.
        const int row = index.row();
        if (row >= 0 && row < u_.speech.waitList.rows().size())
            openTask(u_.speech.waitList.rows().at(row).task, true);
    });
    return tabs_;
}

void SpeechWindow::openNewTask()
{
    SpeechTaskEditorWindow::openNew(editorUses(), this);
}

void SpeechWindow::openTask(int index, bool readOnly)
{
    // openTask gives nullptr for a section with no name, and then nothing is shown.
    if (SpeechTaskEditorWindow* editor = SpeechTaskEditorWindow::openTask(editorUses(), index, readOnly, this))
        editor->show();
}

void SpeechWindow::playTaskNow(int index)
{
    // Play now opens the task read-only and starts speaking through the editor without calling
    // show on it.
    if (SpeechTaskEditorWindow* editor = SpeechTaskEditorWindow::openTask(editorUses(), index, true, this))
        editor->speakNow();
}

void SpeechWindow::showTaskTab()
{
    tabs_->setCurrentIndex(0);
    u_.windows.setVisible(kName, true);
}

SpeechTaskEditorWindow::Uses SpeechWindow::editorUses()
{
    // Every editor gets the same speech parts; its saved callback brings this window back on the
    // task tab.
    return {u_.speech.taskEditor, u_.speech.output, u_.speech.fields, u_.dialogs, u_.pickMusic, [this] { showTaskTab(); }};
}

void SpeechWindow::openScriptEditor(ScriptEditor::Mode mode, const Script& script)
{
    SpeechParts& speech = u_.speech;
    // The task callback opens a new task editor filled with the script's title and text, and the
    // saved callback shows the task tab.
    ScriptEditorWindow::open({speech.scripts, u_.dialogs, speech.fields,
                              [this](const QString& title, const QString& text) {
                                  SpeechTaskEditorWindow::openNew(editorUses(), this)->fill(title, text);
                              },
                              [this] { showTaskTab(); }},
                             mode, script, this);
}

QWidget* SpeechWindow::statusRow()
{
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kStatusFields.size(); ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("lblStsBar%1").arg(i));
        statusLabels_.append(label);
        row->addWidget(label, 1);
    }
    return panel;
}

void SpeechWindow::showOutput()
{
    const SpeechFields& out = u_.speech.fields;
    // Runs on both SpeechFields::changed and SpeechOutput::changed and redraws every field from
    // SpeechFields, with showing_ set for the whole redraw.
    showing_ = true;
    // The text is replaced only when it differs, so the cursor and undo history survive when the
    // model already holds what was typed.
    if (textBox_->toPlainText() != out.text())
        textBox_->setPlainText(out.text());
    // Both voice lists are rebuilt on each redraw. findText gives -1 for a shown voice that is not
    // offered, and the box is then left with no current item.
    installedVoicesBox_->clear();
    installedVoicesBox_->addItems(out.installedVoices());
    installedVoicesBox_->setCurrentText(out.voice());
    voiceBox_->clear();
    voiceBox_->addItems(out.offeredVoices());
    voiceBox_->setCurrentIndex(voiceBox_->findText(out.shownVoice()));
    rateSlider_->setValue(out.rate());
    rateLabel_->setText(QString::number(out.rate()));
    volumeSlider_->setValue(out.speechVolume());
    volumeLabel_->setText(QString::number(out.speechVolume()));
    backgroundVolumeBox_->setCurrentIndex(out.backgroundVolume());
    toneCheck_->setChecked(out.toneOn());
    // A wrong path is shown in red with the 路径错误 prefix; otherwise the path is shown plain, in
    // black.
    const bool wrong = out.backgroundPathWrong();
    backgroundPathEdit_->setText(wrong ? QStringLiteral("路径错误：") + out.backgroundPath() : out.backgroundPath());
    backgroundPathEdit_->setStyleSheet(wrong ? QStringLiteral("color: rgb(255, 0, 0);")
                                             : QStringLiteral("color: black;"));
    levelBar_->setValue(out.level());
    lengthLabel_->setText(out.lengthLabel());
    // While stop is enabled, every button that starts or changes output is disabled and only stop
    // works.
    const bool active = u_.speech.output.stopEnabled();
    for (QPushButton* b : {speakButton_, saveWaveButton_, openWaveButton_, importTextButton_, clearButton_})
        b->setEnabled(!active);
    stopButton_->setEnabled(active);
    showing_ = false;
}

void SpeechWindow::showModes()
{
    const SpeechPlayMode& mode = u_.speech.mode;
    showing_ = true;
    // Checking the current mode's button unchecks the others through radio exclusivity.
    playModeOptions_.value(mode.mode())->setChecked(true);
    periodBox_->setCurrentText(mode.period());
    songCountBox_->setCurrentText(mode.songs());
    changeSongCheck_->setChecked(mode.changeSong());
    showing_ = false;
}

void SpeechWindow::showStatus(const QString& field, const QString& text)
{
    // Sets the label at the matching field's position; a field not in kStatusFields changes
    // nothing.
    for (int i = 0; i < kStatusFields.size(); ++i)
        if (*kStatusFields[i] == field)
            statusLabels_[i]->setText(text);
}

void SpeechWindow::typed()
{
    if (!showing_)
        u_.speech.fields.setText(textBox_->toPlainText());
}

void SpeechWindow::chooseMusic()
{
    SpeechFields& out = u_.speech.fields;
    // With a pickMusic callback, the choice goes through the background music list and the path is
    // stored by the callback it is handed. Otherwise a file dialog opens, and an empty path
    // changes nothing.
    if (u_.pickMusic) {
        u_.pickMusic([&out](const QString& path) { out.setBackgroundPath(path); });
        return;
    }
    const QString path = u_.dialogs.openFile(QStringLiteral("打开文件"),
                                             QStringLiteral("所有文件 (*.*);;声音 (*.mp3 *.wav *.wma *.ogg *.flac)"),
                                             QString());
    if (!path.isEmpty())
        out.setBackgroundPath(path);
}

void SpeechWindow::openDictionaryEditor()
{
    // No voice installed here comes with a pronunciation dictionary editor.
    u_.dialogs.message(QStringLiteral("TTSApp"), QStringLiteral("该库没有发音编辑器"));
}

void SpeechWindow::setWindowVisible(bool visible)
{
    // raise brings the window above others each time it is shown.
    if (visible) {
        show();
        raise();
    } else {
        hide();
    }
}

// The clock ticks only while someone can see it.
void SpeechWindow::showEvent(QShowEvent* event)
{
    // Draws the clock at once, so the label is current before the first tick.
    showClock();
    clockTimer_->start();
    QWidget::showEvent(event);
}

void SpeechWindow::hideEvent(QHideEvent* event)
{
    clockTimer_->stop();
    QWidget::hideEvent(event);
}

void SpeechWindow::showClock()
{
    const QDateTime now = u_.clock.now();
    // Time, then date, separated by one space.
    clockLabel_->setText(now.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
                      + now.toString(QStringLiteral("yyyy-MM-dd")));
}

void SpeechWindow::closeEvent(QCloseEvent* event)
{
    // Closing never destroys the window. The event is ignored and the state set to hidden, which
    // hides the window through visibilityChanged.
    event->ignore();
    u_.windows.setVisible(kName, false);
}

} // namespace tov
