/*
 * Plays back queued answers in place of real dialogs and records each message and question in
 * shown_, also passing it to the trace when one was given. Each chooser pops the front of its own
 * queue, so every queued answer is used once and in order. An empty queue gives the default answer
 * for questions and an empty result for choosers.
 */
#include "platform/scripted_dialogs.h"

#include "platform/trace.h"

#include <utility>

namespace tov::platform {
namespace {

// Moves the front element out before popping it; an empty queue gives nullopt, which each caller
// turns into its own fallback with value_or.
template <typename T>
std::optional<T> takeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.kind == QLatin1String("message"))
            texts << s.text;
    return texts;
}

void ScriptedDialogs::message(const QString& title, const QString& text)
{
    shown_.append({QStringLiteral("message"), title, text, false});
    if (trace_)
        trace_->record(QStringLiteral("message"), {{"title", title}, {"text", text}});
}

// Nobody answers a scripted notice: it is shown, then it closes.
void ScriptedDialogs::notice(const QString& title, const QString& text, int)
{
    message(title, text);
}

bool ScriptedDialogs::ask(const QString& title, const QString& text)
{
    // The answer is taken before the question is recorded, so shown_ and the trace hold the answer
    // actually returned.
    const bool answer = takeFront(answers_).value_or(defaultAnswer_);
    shown_.append({QStringLiteral("question"), title, text, answer});
    if (trace_)
        trace_->record(QStringLiteral("question"),
                       {{"title", title}, {"text", text}, {"answer", answer ? "yes" : "no"}});
    // std::exchange clears the hook before it runs, so it fires for one question only, and a hook
    // that sets a new duringNextQuestion arms it for the following question instead of being
    // wiped.
    if (const std::function<void()> during = std::exchange(duringNextQuestion_, {}))
        during();
    return answer;
}

QStringList ScriptedDialogs::openFiles(const QString&, const QString&, const QString&)
{
    return takeFront(files_).value_or(QStringList{});
}

QString ScriptedDialogs::openFile(const QString&, const QString&, const QString&)
{
    // One queued list is used up even though only its first path is returned; an empty list or an
    // empty queue gives an empty string.
    const QStringList files = takeFront(files_).value_or(QStringList{});
    return files.isEmpty() ? QString() : files.first();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& filter, const QString& folder)
{
    return openFile(title, filter, folder);
}

QString ScriptedDialogs::chooseFolder(const QString&, const QString&) { return takeFront(folders_).value_or(QString()); }

std::optional<StoredFont> ScriptedDialogs::chooseFont(const StoredFont&) { return takeFront(fonts_); }

std::optional<int> ScriptedDialogs::chooseColor(int) { return takeFront(colors_); }

} // namespace tov::platform
