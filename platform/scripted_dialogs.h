#pragma once

#include "platform/dialogs.h"

#include <QList>

#include <deque>
#include <functional>

namespace tov::platform {

class Trace;

// Answers from a script and a record of everything shown. Questions take the scripted
// answers in order, then the default answer. Choosers return what was queued for them,
// else nothing (the operator cancelled).
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString kind; // "message" or "question"
        QString title;
        QString text;
        bool answer = false;
    };

    explicit ScriptedDialogs(Trace* trace = nullptr) : trace_(trace) {}

    void setDefaultAnswer(bool yes) { defaultAnswer_ = yes; }
    void queueAnswer(bool yes) { answers_.push_back(yes); }
    void queueFiles(const QStringList& files) { files_.push_back(files); }
    void queueFolder(const QString& folder) { folders_.push_back(folder); }
    void queueFont(const StoredFont& font) { fonts_.push_back(font); }
    void queueColor(int color) { colors_.push_back(color); }
    // Runs while the next question waits for its answer, as a timer firing behind the box would.
    void duringNextQuestion(std::function<void()> run) { duringNextQuestion_ = std::move(run); }

    const QList<Shown>& shown() const { return shown_; }
    QStringList messageTexts() const;
    void clear() { shown_.clear(); }

    void message(const QString& title, const QString& text) override;
    void notice(const QString& title, const QString& text, int closeAfterMs) override;
    bool ask(const QString& title, const QString& text) override;
    QStringList openFiles(const QString& title, const QString& filter, const QString& folder) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    // Takes from the same queue as the open choosers.
    QString saveFile(const QString& title, const QString& filter, const QString& folder) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    std::optional<StoredFont> chooseFont(const StoredFont& initial) override;
    std::optional<int> chooseColor(int initial) override;

private:
    Trace* trace_;
    bool defaultAnswer_ = false;
    std::deque<bool> answers_;
    std::deque<QStringList> files_;
    std::deque<QString> folders_;
    std::deque<StoredFont> fonts_;
    std::deque<int> colors_;
    std::function<void()> duringNextQuestion_;
    QList<Shown> shown_;
};

} // namespace tov::platform
