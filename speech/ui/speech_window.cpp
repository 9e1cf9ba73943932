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

const QList<const QString*> kStatusFields{&StatusLine::kMedia, &StatusLine::kSpeech, &StatusLine::kShutdown,
                                          &StatusLine::kWorkingHours};

QPushButton* button(const char* name, const QString& caption, const QString& tip = QString())
{
    auto* b = named(new QPushButton(caption), name);
    b->setToolTip(tip);
    return b;
}

QSlider* slider(const char* name, int min, int max)
{
    auto* s = named(new QSlider(Qt::Horizontal), name);
    s->setRange(min, max);
    return s;
}

} // namespace

SpeechWindow::SpeechWindow(const Uses& uses, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), u_(uses),
      clockTimer_(uses.clock.createTimer(QStringLiteral("Label10"), 1000, this, platform::Timer::Kind::SecondTick))
{
    setObjectName(kName);
    keepInReach(this);
    dragByBackground(this);
    setWindowTitle(QStringLiteral("播音任务"));
    auto* columns = new QHBoxLayout;
    columns->addWidget(modePanel(), 2);
    auto* right = new QVBoxLayout;
    right->addWidget(textPanel(), 1);
    right->addWidget(settingsPanel());
    right->addWidget(buttonRow());
    columns->addLayout(right, 3);
    auto* all = new QVBoxLayout(this);
    Label10_ = named(new QLabel, "Label10");
    all->addWidget(titleBar(this, {.title = QStringLiteral("Tovaro播音大师"),
                                   .hide = [this] { u_.windows.setVisible(kName, false); },
                                   .pointsLarger = 4,
                                   .beforeButtons = Label10_}));
    all->addLayout(columns, 1);
    all->addWidget(taskTabs(), 1);
    all->addWidget(statusRow());
    resize(1180, 760);
    takeTypedDigits(this);

    SpeechOutput& out = u_.speech.output;
    connect(&u_.speech.fields, &SpeechFields::changed, this, &SpeechWindow::showOutput);
    connect(&out, &SpeechOutput::changed, this, &SpeechWindow::showOutput);
    connect(&out, &SpeechOutput::wordReached, this, [this](int position, int length) {
        QTextCursor c(MainTxtBox_->document());
        c.setPosition(position);
        c.setPosition(position + length, QTextCursor::KeepAnchor);
        MainTxtBox_->setTextCursor(c);
    });
    connect(&out, &SpeechOutput::selectAll, MainTxtBox_, &QPlainTextEdit::selectAll);
    connect(&u_.speech.mode, &SpeechPlayMode::changed, this, &SpeechWindow::showModes);
    connect(&u_.speech.scheduler, &SpeechScheduler::todayCountChanged, Label15_, &QLabel::setText);
    connect(&u_.speech.scheduler, &SpeechScheduler::maxRowsTipChanged, this, [this](const QString& tip) {
        lblMaxRowsTips_->setText(tip);
        lblMaxRowsTips_->setVisible(!tip.isEmpty());
    });
    connect(&u_.status, &StatusLine::changed, this, &SpeechWindow::showStatus);
    connect(&u_.windows, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == kName)
            setWindowVisible(visible);
    });
    connect(clockTimer_, &platform::Timer::timeout, this, &SpeechWindow::showClock);
    showOutput();
    showModes();
    for (const QString* field : kStatusFields)
        showStatus(*field, u_.status.text(*field));
    Label15_->setText(u_.speech.scheduler.todayCount());
    setWindowVisible(u_.windows.isVisible(kName));
}

QWidget* SpeechWindow::textPanel()
{
    auto* panel = new QWidget;
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    MainTxtBox_ = named(new QPlainTextEdit, "MainTxtBox");
    connect(MainTxtBox_, &QPlainTextEdit::textChanged, this, &SpeechWindow::typed);
    PrBrVlmShow_ = named(new QProgressBar, "PrBrVlmShow");
    PrBrVlmShow_->setRange(0, SpeechOutput::kLevelMaximum);
    PrBrVlmShow_->setTextVisible(false);
    PrBrVlmShow_->setFormat(QStringLiteral("动态"));
    Label14_ = named(new QLabel, "Label14");
    auto* below = new QHBoxLayout;
    below->addWidget(new QLabel(QStringLiteral("动态")));
    below->addWidget(PrBrVlmShow_, 1);
    below->addWidget(Label14_);
    box->addWidget(MainTxtBox_, 1);
    box->addLayout(below);
    return panel;
}

QWidget* SpeechWindow::settingsPanel()
{
    SpeechFields& out = u_.speech.fields;
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    cboVoice_ = named(new QComboBox, "cboVoice");
    VoiceCB_ = named(new QComboBox, "VoiceCB");
    VoiceCB_->setVisible(false);
    connect(cboVoice_, &QComboBox::textActivated, &out, &SpeechFields::chooseShownVoice);
    auto* dictionary = button("cmdDictionary", QStringLiteral("中文发音词典编辑器"));
    connect(dictionary, &QPushButton::clicked, this, &SpeechWindow::openDictionaryEditor);

    RateSldr_ = slider("RateSldr", -7, 4);
    lblTTS_Rate_ = named(new QLabel, "lblTTS_Rate");
    connect(RateSldr_, &QSlider::valueChanged, &out, [this, &out](int v) {
        if (!showing_)
            out.setRate(v);
    });
    VolumeSldr_ = slider("VolumeSldr", 0, 100);
    lblTTS_Volume_ = named(new QLabel, "lblTTS_Volume");
    connect(VolumeSldr_, &QSlider::valueChanged, &out, [this, &out](int v) {
        if (!showing_)
            out.setSpeechVolume(v);
    });

    cboM_mscVlm_ = named(new QComboBox, "cboM_mscVlm");
    for (int v = 0; v <= 100; ++v)
        cboM_mscVlm_->addItem(QString::number(v));
    connect(cboM_mscVlm_, &QComboBox::currentIndexChanged, &out, [this, &out](int v) {
        if (!showing_)
            out.setBackgroundVolume(v);
    });
    chkMTone_ = named(new QCheckBox(QStringLiteral("提示音")), "chkMTone");
    connect(chkMTone_, &QCheckBox::toggled, &out, [this, &out](bool on) {
        if (!showing_)
            out.setToneOn(on);
    });
    txtBG_path_ = named(new QLineEdit, "txtBG_path");
    connect(txtBG_path_, &QLineEdit::textEdited, &out, &SpeechFields::setBackgroundPath);
    auto* choose = button("cmdSelectBG", QStringLiteral("选择"));
    connect(choose, &QPushButton::clicked, this, &SpeechWindow::chooseMusic);

    grid->addWidget(new QLabel(QStringLiteral("播音员")), 0, 0);
    grid->addWidget(cboVoice_, 0, 1);
    grid->addWidget(dictionary, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("语速")), 1, 0);
    grid->addWidget(RateSldr_, 1, 1);
    grid->addWidget(lblTTS_Rate_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("音量")), 2, 0);
    grid->addWidget(VolumeSldr_, 2, 1);
    grid->addWidget(lblTTS_Volume_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("背景音量")), 3, 0);
    grid->addWidget(cboM_mscVlm_, 3, 1);
    grid->addWidget(chkMTone_, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("背景音乐")), 4, 0);
    grid->addWidget(txtBG_path_, 4, 1, 1, 2);
    grid->addWidget(choose, 4, 3);
    grid->addWidget(VoiceCB_, 5, 0);
    return panel;
}

QWidget* SpeechWindow::buttonRow()
{
    SpeechOutput& out = u_.speech.output;
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    cmdSpeak_ = button("cmdSpeak", QStringLiteral("朗读"), QStringLiteral("立即朗读当前内容"));
    cmdStop_ = button("cmdStop", QStringLiteral("停止"), QStringLiteral("立即停止当前内容的朗读"));
    cmdSaveWav_ = button("cmdSaveWav", QStringLiteral("生成语音"), QStringLiteral("生成语音文件"));
    cmdOpenWav_ = button("cmdOpenWav", QStringLiteral("导入语音"), QStringLiteral("导入语音文件wav格式，并立即播放"));
    cmdImport_ = button("cmdImport", QStringLiteral("导入文本"));
    cmdClear_ = button("cmdClear", QStringLiteral("清空"), QStringLiteral("清空当前内容"));
    auto* back = button("cmdReturn", QStringLiteral("返回主控制台"));
    // A text started by hand is spoken once.
    connect(cmdSpeak_, &QPushButton::clicked, &out, [&out] {
        out.setRepeatCount(1);
        out.speak();
    });
    connect(cmdStop_, &QPushButton::clicked, &out, &SpeechOutput::stop);
    SpeechFileCommands& files = u_.speech.fileCommands;
    connect(cmdSaveWav_, &QPushButton::clicked, this, [&files] { files.saveSpeechFile(); });
    connect(cmdOpenWav_, &QPushButton::clicked, this, [&files] { files.openWave(); });
    connect(cmdImport_, &QPushButton::clicked, this, [&files] { files.importText(); });
    connect(cmdClear_, &QPushButton::clicked, &u_.speech.fields, &SpeechFields::clear);
    connect(back, &QPushButton::clicked, this, [this] {
        u_.windows.setVisible(WindowStates::kMain, true);
        u_.windows.setVisible(kName, false);
    });
    for (QPushButton* b : {cmdSpeak_, cmdStop_, cmdSaveWav_, cmdOpenWav_, cmdImport_, cmdClear_, back})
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
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i]);
        option->setObjectName(QStringLiteral("OptPlayTTSmode%1").arg(i));
        option->setToolTip(tips.value(i));
        connect(option, &QRadioButton::toggled, &mode, [this, &mode, i](bool on) {
            if (on && !showing_)
                mode.setMode(SpeechPlayMode::Mode(i));
        });
        OptPlayTTSmode_.append(option);
        box->addWidget(option);
    }
    cboTimeCountplayTTS_ = named(new QComboBox, "cboTimeCountplayTTS");
    cboTimeCountplayTTS_->addItems(SpeechPlayMode::periodChoices());
    connect(cboTimeCountplayTTS_, &QComboBox::textActivated, &mode, &SpeechPlayMode::setPeriod);
    cboPlayMusicNum_ = named(new QComboBox, "cboPlayMusicNum");
    cboPlayMusicNum_->addItems(SpeechPlayMode::songChoices());
    connect(cboPlayMusicNum_, &QComboBox::textActivated, &mode, &SpeechPlayMode::setSongs);
    chkChangeSongToSpeak_ = named(new QCheckBox(QStringLiteral("切歌")), "chkChangeSongToSpeak");
    chkChangeSongToSpeak_->setToolTip(QStringLiteral("播音结束，主面板的播放列表立即播放下一首歌曲"));
    connect(chkChangeSongToSpeak_, &QCheckBox::toggled, &mode, [this, &mode](bool on) {
        if (!showing_)
            mode.setChangeSong(on);
    });
    auto* settings = new QHBoxLayout;
    settings->addWidget(cboTimeCountplayTTS_);
    settings->addWidget(cboPlayMusicNum_);
    settings->addWidget(chkChangeSongToSpeak_);
    box->addLayout(settings);

    HF_WaitList_ = named(new QTableView, "HF_WaitList");
    HF_WaitList_->setModel(&u_.speech.waitList);
    HF_WaitList_->verticalHeader()->setVisible(false);
    HF_WaitList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    HF_WaitList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < WaitList::ColumnCount; ++c)
        HF_WaitList_->setColumnHidden(c, WaitList::isHiddenColumn(c));
    // The name takes what the short columns leave, so "状态" never hides behind a scroll bar.
    QHeaderView* header = HF_WaitList_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(WaitList::Name, QHeaderView::Stretch);
    connect(&u_.speech.waitList, &WaitList::topRowRequested, HF_WaitList_, [this](int row) {
        HF_WaitList_->scrollTo(u_.speech.waitList.index(row, 0), QAbstractItemView::PositionAtTop);
    });
    connect(&u_.speech.waitList, &WaitList::enabledChanged, HF_WaitList_, &QWidget::setEnabled);
    HF_WaitList_->setEnabled(u_.speech.waitList.isEnabled());
    Label15_ = named(new QLabel, "Label15");
    lblMaxRowsTips_ = named(new QLabel, "lblMaxRowsTips");
    lblMaxRowsTips_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    lblMaxRowsTips_->setVisible(false);
    box->addWidget(HF_WaitList_, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(Label15_);
    labels->addWidget(lblMaxRowsTips_);
    box->addLayout(labels);
    return panel;
}

QWidget* SpeechWindow::taskTabs()
{
    SpeechParts& speech = u_.speech;
    tabs_ = named(new QTabWidget, "SSTab1");
    auto show = [this] { u_.windows.setVisible(kName, true); };
    tabs_->addTab(new SpeechTaskTab({speech.taskRows, speech.options(), u_.clock, [this] { openNewTask(); },
                                     [this](int index, bool readOnly) { openTask(index, readOnly); },
                                     [this](int index) { playTaskNow(index); }, show}),
                  QStringLiteral("播音任务"));
    tabs_->addTab(new ScriptsTab({speech.scriptList, speech.scripts, speech.fields, speech.options(),
                                  [this](ScriptEditor::Mode mode, const Script& script) {
                                      openScriptEditor(mode, script);
                                  }}),
                  QStringLiteral("播音文稿"));
    connect(HF_WaitList_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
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
    if (SpeechTaskEditorWindow* editor = SpeechTaskEditorWindow::openTask(editorUses(), index, readOnly, this))
        editor->show();
}

void SpeechWindow::playTaskNow(int index)
{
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
    return {u_.speech.taskEditor, u_.speech.output, u_.speech.fields, u_.dialogs, u_.pickMusic, [this] { showTaskTab(); }};
}

void SpeechWindow::openScriptEditor(ScriptEditor::Mode mode, const Script& script)
{
    SpeechParts& speech = u_.speech;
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
        lblStsBar_.append(label);
        row->addWidget(label, 1);
    }
    return panel;
}

void SpeechWindow::showOutput()
{
    const SpeechFields& out = u_.speech.fields;
    showing_ = true;
    if (MainTxtBox_->toPlainText() != out.text())
        MainTxtBox_->setPlainText(out.text());
    VoiceCB_->clear();
    VoiceCB_->addItems(out.installedVoices());
    VoiceCB_->setCurrentText(out.voice());
    cboVoice_->clear();
    cboVoice_->addItems(out.offeredVoices());
    cboVoice_->setCurrentIndex(cboVoice_->findText(out.shownVoice()));
    RateSldr_->setValue(out.rate());
    lblTTS_Rate_->setText(QString::number(out.rate()));
    VolumeSldr_->setValue(out.speechVolume());
    lblTTS_Volume_->setText(QString::number(out.speechVolume()));
    cboM_mscVlm_->setCurrentIndex(out.backgroundVolume());
    chkMTone_->setChecked(out.toneOn());
    const bool wrong = out.backgroundPathWrong();
    txtBG_path_->setText(wrong ? QStringLiteral("路径错误：") + out.backgroundPath() : out.backgroundPath());
    txtBG_path_->setStyleSheet(wrong ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: black;"));
    PrBrVlmShow_->setValue(out.level());
    Label14_->setText(out.lengthLabel());
    const bool active = u_.speech.output.stopEnabled();
    for (QPushButton* b : {cmdSpeak_, cmdSaveWav_, cmdOpenWav_, cmdImport_, cmdClear_})
        b->setEnabled(!active);
    cmdStop_->setEnabled(active);
    showing_ = false;
}

void SpeechWindow::showModes()
{
    const SpeechPlayMode& mode = u_.speech.mode;
    showing_ = true;
    OptPlayTTSmode_.value(mode.mode())->setChecked(true);
    cboTimeCountplayTTS_->setCurrentText(mode.period());
    cboPlayMusicNum_->setCurrentText(mode.songs());
    chkChangeSongToSpeak_->setChecked(mode.changeSong());
    showing_ = false;
}

void SpeechWindow::showStatus(const QString& field, const QString& text)
{
    for (int i = 0; i < kStatusFields.size(); ++i)
        if (*kStatusFields[i] == field)
            lblStsBar_[i]->setText(text);
}

void SpeechWindow::typed()
{
    if (!showing_)
        u_.speech.fields.setText(MainTxtBox_->toPlainText());
}

void SpeechWindow::chooseMusic()
{
    SpeechFields& out = u_.speech.fields;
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
    Label10_->setText(now.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
                      + now.toString(QStringLiteral("yyyy-MM-dd")));
}

void SpeechWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    u_.windows.setVisible(kName, false);
}

} // namespace tov
