#include "station/message_log.h"

#include "platform/clock.h"
#include "platform/trace.h"
#include "store/text_file.h"

#include <QRegularExpression>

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

} // namespace

MessageLog::MessageLog(QString filePath, const platform::Clock& clock, platform::Trace& trace)
    : filePath_(std::move(filePath)), clock_(clock), trace_(trace)
{
}

QString MessageLog::stamped(const QString& text) const
{
    return QLatin1Char('[') + clock_.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(']') + text;
}

void MessageLog::append(const QString& text)
{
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
    QString loaded = readGb18030Text(filePath_);
    loaded.remove(QLatin1Char('\r'));
    // The first new message must start on a line of its own even if the file lost its last break.
    if (!loaded.isEmpty() && !loaded.endsWith(QLatin1Char('\n')))
        loaded += QLatin1Char('\n');
    changeText(loaded);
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
    text_ = withoutEmptyLines(std::move(text));
    save();
    emit textChanged(text_);
}

void MessageLog::save() const
{
    QString body = text_;
    while (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    if (!body.isEmpty())
        body += QLatin1Char('\n');
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    writeGb18030Text(filePath_, body); // a failed write is not the operator's concern
}

} // namespace tov
