#include "display/up_move_text.h"

#include "display/rtf_reader.h"
#include "display/up_move_measure.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "station/running_task.h"
#include "store/ini_file.h"

#include <QtMath>

#include <limits>

namespace tov {
namespace {

const QString kSection = QStringLiteral("UpMoveSet");
constexpr int kPathSize = 1000;
constexpr int kPixelsPerPaddingLine = 16;
constexpr double kBlankPoints = 12;
constexpr int kTracedCharacters = 40;

RtfRun blank()
{
    RtfRun run;
    run.text = QStringLiteral(" ");
    run.pointSize = kBlankPoints;
    return run;
}

// The text starts below the bottom edge and leaves over the top: empty lines before and
// after it, and a blank line and a blank around it.
RtfDocument padded(RtfDocument document, int lineBreaks)
{
    document.paragraphs.prepend(RtfParagraph{{blank()}});
    document.paragraphs.last().runs.append(blank());
    RtfDocument result;
    for (int i = 0; i < lineBreaks; ++i)
        result.paragraphs.append(RtfParagraph{});
    result.paragraphs += document.paragraphs;
    for (int i = 0; i < lineBreaks; ++i)
        result.paragraphs.append(RtfParagraph{});
    return result;
}

// A 16-bit value as stored; a missing or overflowing one keeps the value before.
void readShort(const IniFile& ini, const QString& key, int& value)
{
    if (ini.readString(kSection, key).isEmpty())
        return;
    const int read = ini.readInt(kSection, key);
    if (read <= std::numeric_limits<qint16>::max())
        value = read;
}

} // namespace

UpMoveText::UpMoveText(platform::Clock& clock, platform::Trace& trace, RunningTask& task, UpMoveMeasure& measure,
                       QObject* parent)
    : QObject(parent), clock_(clock), trace_(trace), task_(task), measure_(&measure),
      checkTimer_(clock.createTimer(QStringLiteral("tmrText_Check"), kCheckMs, this)),
      stepTimer_(clock.createTimer(QStringLiteral("tmrUpMove"), kInitialStepMs, this))
{
    connect(checkTimer_, &platform::Timer::timeout, this, &UpMoveText::check);
    connect(stepTimer_, &platform::Timer::timeout, this, &UpMoveText::step);
    checkTimer_->start();
}

int UpMoveText::stepIntervalMs() const
{
    return stepTimer_->interval();
}

void UpMoveText::setUpMoveText(const QString& iniPath)
{
    if (iniPath.isEmpty())
        clear();
    else
        load(iniPath);
}

void UpMoveText::load(const QString& iniPath)
{
    IniFile ini;
    ini.setPath(iniPath);
    RtfDocument document = RtfReader::readFile(ini.readString(kSection, QStringLiteral("UpMovePath"), kPathSize));
    if (document.characterCount() >= kMinCharacters) {
        // Steps run only while a text shows: the text before must not count passes of this one.
        setShown(false);
        stepTimer_->stop();
        const int lineBreaks = qRound(measure_->boxHeight() / double(kPixelsPerPaddingLine)) + 1;
        document = padded(std::move(document), lineBreaks);
        if (hooks_.playbackWindowVisible && !hooks_.playbackWindowVisible() && hooks_.autoHide)
            hooks_.autoHide(true);
    }
    setDocument(std::move(document));
    // A new text counts its passes from the first, whatever the text before it reached.
    upMovePassCount_ = 0;
    readSettings(iniPath);
}

void UpMoveText::readSettings(const QString& iniPath)
{
    IniFile ini;
    ini.setPath(iniPath);
    readShort(ini, QStringLiteral("UpMoveSpeed"), upMoveSpeed_);
    readShort(ini, QStringLiteral("UpMoveLoopFrequency"), upMoveLoops_);
}

void UpMoveText::clear()
{
    setDocument({});
}

void UpMoveText::setDocument(RtfDocument document)
{
    document_ = std::move(document);
    boxOffset_ = 0;
    emit documentChanged(document_);
}

void UpMoveText::check()
{
    const bool holdsText = textLength() >= kMinCharacters;
    if (holdsText && !shown_) {
        measureEnd();
        upMovePosition_ = boxOffset_;
        if (upMoveSpeed_ <= 10)
            stepTimer_->setInterval(11 - upMoveSpeed_);
        setShown(true);
        stepTimer_->start();
        if (hooks_.contentCheck)
            hooks_.contentCheck();
    } else if (!holdsText) {
        setShown(false);
        stepTimer_->stop();
    }
    // The text is shown over the background, not over video.
    if (shown_ && hooks_.playerAreaVisible && hooks_.playerAreaVisible() && hooks_.hidePlayerArea)
        hooks_.hidePlayerArea();
}

void UpMoveText::measureEnd()
{
    const int end = measure_->scrollEnd(document_);
    if (end > 10000)
        upMoveEnd_ = qRound(end / 3.0);
    else if (end > 4000)
        upMoveEnd_ = qRound(end / 2.0);
    else
        upMoveEnd_ = end;
}

void UpMoveText::step()
{
    boxOffset_ = upMovePosition_ + 1;
    emit scrolled(boxOffset_);
    upMovePosition_ += upMoveSpeed_;
    if (upMovePosition_ <= upMoveEnd_)
        return;
    upMovePosition_ = 0;
    if (upMoveLoops_ == 0)
        return;
    ++upMovePassCount_;
    if (upMovePassCount_ < upMoveLoops_)
        return;
    finishLastPass();
}

void UpMoveText::finishLastPass()
{
    setShown(false);
    upMovePassCount_ = 0;
    stepTimer_->stop();
    setDocument({});
    if (hooks_.contentCheck)
        hooks_.contentCheck();
    // Only a timed task has an end to bring forward; the scheduler ends it on its next tick.
    if (hooks_.listsEmpty && hooks_.listsEmpty() && !task_.endText.isEmpty())
        task_.endText = clock_.now().time().toString(QStringLiteral("HH:mm:ss"));
}

void UpMoveText::setShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    QJsonObject fields{{"what", "upmove"}, {"shown", shown}};
    if (shown)
        fields.insert("text", document_.plainText().simplified().left(kTracedCharacters));
    else
        fields.insert("pass", upMovePassCount_);
    trace_.record(QStringLiteral("overlay"), fields);
    emit shownChanged(shown);
}

} // namespace tov
