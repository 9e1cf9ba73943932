#include "station/message_log.h"

#include "platform/clock.h"
#include "platform/trace.h"
#include "store/regular_file.h"
#include "store/text_encoding.h"
#include "store/text_file.h"

#include <QRegularExpression>

#include <optional>

namespace tov {
namespace {

// Empty lines are dropped from the log: runs of line breaks become one.
QString withoutEmptyLines(QString text)
{
    text.remove(QLatin1Char('\r'));
    static const QRegularExpression runs(QStringLiteral("\n{2,}"));
    text.replace(runs, QStringLiteral("\n"));
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text;
}

QStringView withoutTrailingBreaks(QStringView text)
{
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// The file's form of the text: CR LF line ends and one at the end.
QString fileForm(QStringView text)
{
    QString body = withoutTrailingBreaks(text).toString();
    if (!body.isEmpty())
        body += QLatin1Char('\n');
    return body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// What the file gains when the text goes from before to after by lines added at the end;
// nothing when the change is of another kind.
std::optional<QString> addedLines(QStringView before, QStringView after)
{
    const QStringView old = withoutTrailingBreaks(before);
    const QStringView now = withoutTrailingBreaks(after);
    if (!now.startsWith(old))
        return std::nullopt;
    if (old.isEmpty())
        return fileForm(now);
    if (now.size() == old.size())
        return QString();
    if (now[old.size()] != u'\n')
        return std::nullopt; // the last line itself changed
    return fileForm(now.sliced(old.size() + 1));
}

// A message that quotes a runaway value from a file keeps only its start: the log is read
// back at every start and must stay far below the size a read takes.
QString bounded(const QString& text)
{
    if (text.size() <= MessageLog::kMaxMessageChars)
        return text;
    qsizetype kept = MessageLog::kMaxMessageChars;
    if (text.at(kept - 1).isHighSurrogate())
        --kept; // never half a character
    return text.first(kept) + QStringLiteral("…");
}

} // namespace

MessageLog::MessageLog(QString filePath, const platform::Clock& clock, platform::Trace& trace)
    : filePath_(std::move(filePath)), clock_(clock), trace_(trace)
{
}

QString MessageLog::stamped(const QString& text) const
{
    return QLatin1Char('[') + clock_.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(']') + text;
}

void MessageLog::append(const QString& whole)
{
    const QString text = bounded(whole);
    trace_.record(QStringLiteral("log"), {{"text", text}});
    setCount(logCount_ + 1, true);
    if (popUp_)
        emit panelRequested();

    QString next = text_;
    if (!next.isEmpty() && !logContinues_)
        next += QLatin1Char('\n');
    next += text;
    logContinues_ = false;

    if (logCount_ > kResetAfter) {
        setCount(0, false);
        next = stamped(QStringLiteral("消息已超出30000条,已自动清空"));
    }
    changeText(next);
}

void MessageLog::load()
{
    logContinues_ = true;
    const FileRead read = readRegularFile(filePath_);
    const QString stored = decodeStationText(read.bytes);
    QString loaded = stored;
    loaded.remove(QLatin1Char('\r'));
    // The first new message must start on a line of its own even if the file lost its last break.
    if (!loaded.isEmpty() && !loaded.endsWith(QLatin1Char('\n')))
        loaded += QLatin1Char('\n');
    text_ = withoutEmptyLines(loaded);
    // Made when missing, rewritten only when the clean-up changed it; a file that could not
    // be read is left as it is.
    if (read.status == FileRead::Missing || (read.status == FileRead::Read && fileForm(text_) != stored))
        save();
    emit textChanged(text_);
    logCount_ = int(text_.count(QLatin1Char('\n')));
}

void MessageLog::clear()
{
    text_.clear();
    setCount(0, false);
    writeGb18030Text(filePath_, QString());
    emit textChanged(text_);
}

void MessageLog::setText(const QString& text) { changeText(text); }

void MessageLog::setCount(int count, bool showLabel)
{
    logCount_ = count;
    const QString label = showLabel ? QString::number(count) + QStringLiteral("条") : QString();
    if (label != countLabel_) {
        countLabel_ = label;
        emit countLabelChanged(countLabel_);
    }
}

void MessageLog::changeText(QString text)
{
    QString next = withoutEmptyLines(std::move(text));
    // A new message only adds to the file: rewriting the whole log for each line wore out
    // the cheap flash these stations run from.
    const std::optional<QString> added = addedLines(text_, next);
    text_ = std::move(next);
    if (!added)
        save();
    else if (!added->isEmpty())
        appendGb18030Text(filePath_, *added); // a failed write is not the operator's concern
    emit textChanged(text_);
}

void MessageLog::save() const
{
    writeGb18030Text(filePath_, fileForm(text_)); // a failed write is not the operator's concern
}

} // namespace tov
