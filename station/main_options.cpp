/*
 * Holds the station's main options from the control ini file and the timer file. load reads every
 * flag and setting in a fixed order and emits a change signal for each, so connected windows
 * follow. Each setter updates the value, writes it at once through a fresh IniFile, traces it and
 * emits again. Flags are looked up ignoring case in the flags() table, which gives each key its
 * section, control name, caption and tooltip. load sets ini_'s path, which only the loads use.
 */
#include "station/main_options.h"

#include "platform/trace.h"
#include "station/auto_start.h"
#include "station/message_log.h"
#include "store/time_of_day.h"

#include <algorithm>

namespace tov {
namespace {

// Sections and keys as stored in the ini files; existing files are read under exactly these names.
const QString kChecks = QStringLiteral("复选控制");
const QString kDelaySection = QStringLiteral("AppRunDelayl");
const QString kDelayKey = QStringLiteral("AppRunDelayVal");
const QString kWorkSection = QStringLiteral("广告时间选项");
const QString kShutdownSection = QStringLiteral("定时器时间设置");
const QString kShutdownKey = QStringLiteral("关机时间");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
const QString kSoundSection = QStringLiteral("sound");
const QString kAudioDeviceKey = QStringLiteral("audioDevice");
const QString kLoudnessSection = QStringLiteral("loudness");
const QString kTargetKey = QStringLiteral("targetLufs");

// Builds a flag of the 复选控制 section from UTF-8 literals, so Chinese keys can be written as plain
// strings; the tooltip defaults to empty.
MainOptions::Flag check(const char* key, const char* control, const char* caption, const char* tooltip = "")
{
    return {kChecks, QString::fromUtf8(key), QString::fromUtf8(control), QString::fromUtf8(caption),
            QString::fromUtf8(tooltip)};
}

} // namespace

const QList<MainOptions::Flag>& MainOptions::flags()
{
    // A function-local static, built once on first use; the pointers flag() returns into it stay
    // valid for the program's life.
    static const QList<Flag> all{
        {QStringLiteral("DynamicVol_Set"), QStringLiteral("DynamicVol"), QStringLiteral("chkDynamicVol"),
         QStringLiteral("动态音量"), QStringLiteral("勾选表示启用动态音量，不选表示使用每个任务中的个性音量")},
        check("TTSmainForm", "chkTTSmainShow", "主控播音"),
        check("controlPlayForm", "chkPlayFrm", "控制视窗"),
        check("AlarmTell", "chkAlarmTell", "整点报时", "仅选择工作时段和播音结束的三分钟内有效报时"),
        check("fileNameshow", "chkLowPathName", "显示名称"),
        check("ListColor", "chkListColor", "列表填色"),
        check("HideForm", "chkHideFormAll", "隐藏窗口"),
        check("LogTips", "chkLogTips", "消息提醒", "记录每个播放节目所发生情况及错误信息等等"),
        {QStringLiteral("netTime"), QStringLiteral("netTimeOnOff"), QStringLiteral("chkNetTime"),
         QStringLiteral("网络校时"), QStringLiteral("运行软件时自动进行网络校时")},
        check("自动返回列表", "chkAutoBackList", "自动返回节目列表", "鼠标无操作时，在一定时间则自动返节目列表显示"),
        check("播音", "chkTTS", "播音任务"),
        check("预览列表", "chkViewList", "预览列表", "选择该项能方便快捷查看到定时任务的内容"),
        check("屏保", "chkPingBao", "屏保模式", "该功能可在触摸一体查询机上使用"),
        check("时间显示", "chkTimeShow", "显示时间"),
        check("is_DateShow", "chkDateShow", "增加日期"),
        check("台标LOGO", "chkLogo", "显示台标 X"),
        check("显示图片", "chkPic", "媒体广告", "勾选表示：每次运行软件时和定时任务结束时自动播放视频格式及图片自动全屏显示"),
        check("滚动文字", "chkScrollOpen", "字幕任务"),
        check("是否播放时全屏", "CheckFullSelect", "全屏"),
        check("是否执行关机时间", "chkCloseComputer", "定时关机", "设置定时关机时间"),
        check("周一", "chkMonday", "一", "星期一不播放"),
        check("周二", "chkTuesday", "二", "星期二不播放"),
        check("周三", "chkWednesday", "三", "星期三不播放"),
        check("周四", "chkThursday", "四", "星期四不播放"),
        check("周五", "chkFriday", "五", "星期五不播放"),
        check("周六", "chkSaturday", "六", "星期六不播放"),
        check("周日", "chkSund", "日", "星期日不播放"),
        check("noPlayCloseComputer", "chkclsRetime", "当天是停播日期立即关机", "在0点时或开机时执行操作"),
        {kLoudnessSection, kEvenLoudness, QStringLiteral("chkEvenLoudness"), QStringLiteral("响度均衡"),
         QStringLiteral("每个节目和播音以同一响度播放，音量设置照旧")},
    };
    return all;
}

const MainOptions::Flag* MainOptions::flag(const QString& key)
{
    // Keys match ignoring case, and callers get the table's spelling, so "dynamicvol" finds and
    // stores as "DynamicVol".
    for (const Flag& f : flags())
        if (f.key.compare(key, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

MainOptions::MainOptions(const QString& controlFile, const QString& timerSetFile, platform::Trace& trace,
                         platform::Dialogs& dialogs, MessageLog& log, AutoStart& autoStart)
    : controlFile_(controlFile), timerSetFile_(timerSetFile), trace_(trace), dialogs_(dialogs), log_(log),
      autoStart_(autoStart)
{
    // The message panel pops up on a new message while "消息提醒" is ticked.
    connect(this, &MainOptions::flagChanged, this, [this](const QString& key, bool on) {
        if (key == kMessagePopUpKey)
            log_.setPopUp(on);
    });
}

void MainOptions::load()
{
    // Every read below goes to this path, and the loads run in this order, each emitting as it
    // goes, so listeners see the flags in this sequence.
    ini_.setPath(controlFile_);
    loadFlags({QStringLiteral("DynamicVol")});
    loadStartDelay();
    loadFlags({QStringLiteral("TTSmainForm"), QStringLiteral("controlPlayForm"), QStringLiteral("AlarmTell"),
               QStringLiteral("fileNameshow"), QStringLiteral("ListColor")});
    loadFlags({QStringLiteral("HideForm"), kMessagePopUpKey});
    // Runs between the flag loads, so any foreign-path message is logged after the start-delay
    // message.
    autoStart_.noteForeignPath();
    loadFlags({QStringLiteral("netTimeOnOff")});
    loadWorkingHours();
    loadFlags({QStringLiteral("自动返回列表"), QStringLiteral("播音")});
    loadTtsSettings();
    loadLogoPosition();
    loadAudioDevice();
    loadFlags({QStringLiteral("预览列表"), QStringLiteral("屏保")});
    // Read without a range check and without a signal.
    channel_ = ini_.readInt(QStringLiteral("选择声道"), QStringLiteral("Channel"));
    loadFlags({QStringLiteral("时间显示")});
    loadFlags({QStringLiteral("is_DateShow"), QStringLiteral("台标LOGO"), QStringLiteral("显示图片"),
               QStringLiteral("滚动文字")});
    colorSlider_ = ini_.readInt(kChecks, QStringLiteral("界面颜色值"));
    // Emitted even when unchanged, so the window takes the stored colour on every load.
    emit colorSliderChanged(colorSlider_);
    loadFlags({QStringLiteral("是否播放时全屏"), QStringLiteral("是否执行关机时间"), QStringLiteral("周一"),
               QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"), QStringLiteral("周五"),
               QStringLiteral("周六"), QStringLiteral("周日"), QStringLiteral("noPlayCloseComputer")});
    loadShutdownTime();
    loadFlags({kEvenLoudness});
    loadLoudnessTarget();
}

bool MainOptions::isOnInAnyCase(const QString& key) const
{
    // Linear scan over flags_ ignoring case; a key never loaded or set counts as off.
    for (auto it = flags_.constBegin(); it != flags_.constEnd(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return false;
}

void MainOptions::loadFlags(const QStringList& keys)
{
    for (const QString& key : keys) {
        const Flag* f = flag(key);
        // Only a stored 1 is on; 0, any other number or a missing key is off.
        const bool on = ini_.readInt(f->section, f->key) == 1;
        flags_[f->key] = on;
        emit flagChanged(f->key, on);
    }
}

void MainOptions::loadLoudnessTarget()
{
    bool number = false;
    const int stored = ini_.readString(kLoudnessSection, kTargetKey).toInt(&number);
    // A non-number, or a value outside the lowest to highest range, falls back to the default,
    // e.g. a stored "abc" or one above kHighestTargetLufs.
    targetLufs_ = number && stored >= kLowestTargetLufs && stored <= kHighestTargetLufs ? stored : kDefaultTargetLufs;
    emit loudnessTargetChanged(targetLufs_);
}

void MainOptions::setLoudnessTarget(int lufs)
{
    // Clamped, not refused: a value below kLowestTargetLufs is stored as kLowestTargetLufs.
    targetLufs_ = std::clamp(lufs, kLowestTargetLufs, kHighestTargetLufs);
    writeOption(kLoudnessSection, kTargetKey, QString::number(targetLufs_));
    emit loudnessTargetChanged(targetLufs_);
}

void MainOptions::loadStartDelay()
{
    const int stored = ini_.readInt(kDelaySection, kDelayKey);
    // Out-of-range delays fall back to kDefaultDelay rather than being clamped.
    startDelay_ = (stored >= kMinDelay && stored <= kMaxDelay) ? stored : kDefaultDelay;
    emit startDelayChanged(startDelay_);
    // Only a delay above the default gets a log line telling the operator to wait.
    if (startDelay_ > kDefaultDelay)
        log_.append(log_.stamped(QStringLiteral("启动延时为") + QString::number(startDelay_) + QStringLiteral("秒，请稍等...")));
}

void MainOptions::loadWorkingHours()
{
    workingHoursOn_ = ini_.readInt(kWorkSection, QStringLiteral("runPic")) == 1;
    // A missing or unreadable time leaves the picker at its initial value.
    const QTime start = readTimeOfDay(ini_.readString(kWorkSection, QStringLiteral("PicStartTime")));
    const QTime end = readTimeOfDay(ini_.readString(kWorkSection, QStringLiteral("PicEndTime")));
    if (start.isValid())
        workStart_ = start;
    if (end.isValid())
        workEnd_ = end;
    // Emitted even when neither time was readable, so the pickers show what is held.
    emit workingHoursChanged();
}

void MainOptions::loadTtsSettings()
{
    // The four TTS values are kept as the raw stored strings, without a signal.
    for (const char* key : {"intervalCountTTS", "PlayTTSmode", "ChangeSongToSpeak", "MusicNumControl"})
        ttsSettings_[QString::fromLatin1(key)] = ini_.readString(QStringLiteral("TTS_SET"), QString::fromLatin1(key));
}

void MainOptions::loadAudioDevice()
{
    audioDevice_ = ini_.readString(kSoundSection, kAudioDeviceKey);
    // An empty name emits nothing, so listeners hear only of a named device.
    if (!audioDevice_.isEmpty())
        emit audioDeviceChanged(audioDevice_);
}

void MainOptions::setAudioDevice(const QString& name)
{
    // An unchanged name writes and emits nothing.
    if (name == audioDevice_)
        return;
    audioDevice_ = name;
    writeOption(kSoundSection, kAudioDeviceKey, name);
    emit audioDeviceChanged(name);
}

void MainOptions::loadLogoPosition()
{
    logoTop_ = ini_.readString(QStringLiteral("LOGO顶边"), QStringLiteral("LOGOTop"));
    logoLeft_ = ini_.readString(QStringLiteral("LOGO左边"), QStringLiteral("LOGOLeft"));
    // Missing positions are held as "0" rather than as empty text.
    if (logoTop_.isEmpty())
        logoTop_ = QStringLiteral("0");
    if (logoLeft_.isEmpty())
        logoLeft_ = QStringLiteral("0");
}

void MainOptions::loadShutdownTime()
{
    // The shutdown time lives in the timer file, read through its own IniFile rather than ini_.
    IniFile timerSet;
    timerSet.setPath(timerSetFile_);
    const QString stored = timerSet.readString(kShutdownSection, kShutdownKey);
    const QTime t = readTimeOfDay(stored);
    // Needs both a readable time and at least five characters, so a four-character entry falls
    // back to kDefaultShutdown even if it parses.
    shutdownTime_ = (stored.size() >= 5 && t.isValid()) ? t : kDefaultShutdown;
    emit timedShutdownChanged();
}

void MainOptions::write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    IniFile ini;
    ini.setPath(file);
    ini.writeString(section, key, value); // an option that cannot be stored is not worth a box
    // Every stored option is traced with its section, key and value, whether or not the write
    // succeeded.
    trace_.record(QStringLiteral("option"), {{"section", section}, {"key", key}, {"value", value}});
}

void MainOptions::writeOption(const QString& section, const QString& key, const QString& value)
{
    write(controlFile_, section, key, value);
}

void MainOptions::setOn(const QString& key, bool on)
{
    const Flag* f = flag(key);
    if (!f)
        return;
    // Unknown keys were dropped above; the table's spelling of the key is used in memory, in the
    // file and in both signals.
    flags_[f->key] = on;
    writeOption(f->section, f->key, on ? QStringLiteral("1") : QStringLiteral("0"));
    emit flagChanged(f->key, on);
    // flagStored follows flagChanged only here, for a change the operator made; load emits
    // flagChanged alone.
    emit flagStored(f->key, on);
}

void MainOptions::setStartDelay(int seconds)
{
    // No range check here, unlike loadStartDelay; the next load brings an out-of-range value back
    // to the default.
    startDelay_ = seconds;
    writeOption(kDelaySection, kDelayKey, QString::number(seconds));
    emit startDelayChanged(seconds);
}

bool MainOptions::setWorkingHours(bool on, const QTime& start, const QTime& end)
{
    // Equal times pass; an end before the start is refused with a box and nothing is written.
    if (start > end) {
        dialogs_.message(kMessageTitle, QStringLiteral("结束时间不能小于开始时间"));
        emit workingHoursChanged(); // the box returns to the stored state
        return false;
    }
    workingHoursOn_ = on;
    workStart_ = start;
    workEnd_ = end;
    writeOption(kWorkSection, QStringLiteral("runPic"), on ? QStringLiteral("1") : QStringLiteral("0"));
    writeOption(kWorkSection, QStringLiteral("PicStartTime"), start.toString(kTimeFormat));
    writeOption(kWorkSection, QStringLiteral("PicEndTime"), end.toString(kTimeFormat));
    emit workingHoursChanged();
    emit workingHoursStored();
    return true;
}

void MainOptions::setTimedShutdown(bool on, const QTime& time)
{
    // Bypasses setOn, so no flagStored is emitted.
    flags_[QStringLiteral("是否执行关机时间")] = on;
    writeOption(kChecks, QStringLiteral("是否执行关机时间"), on ? QStringLiteral("1") : QStringLiteral("0"));
    // Turning it off keeps the previous time, both in memory and in the timer file.
    if (on) {
        shutdownTime_ = time;
        write(timerSetFile_, kShutdownSection, kShutdownKey, time.toString(kTimeFormat));
    }
    emit flagChanged(QStringLiteral("是否执行关机时间"), on);
    emit timedShutdownChanged();
}

void MainOptions::setColorSlider(int value)
{
    colorSlider_ = value;
    writeOption(kChecks, QStringLiteral("界面颜色值"), QString::number(value));
    emit colorSliderChanged(value);
}

void MainOptions::setStatusBarHidden(bool hidden)
{
    // Stored as "True" or "False", unlike the flags' "1" or "0", and nothing is held or emitted.
    writeOption(kChecks, QStringLiteral("是否隐藏状态栏"), hidden ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace tov
