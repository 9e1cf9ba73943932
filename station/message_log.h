#pragma once

#include <QObject>
#include <QString>

namespace tov {
namespace platform {
class Clock;
class Trace;
} // namespace platform

// The message log: one text, shown in the main window's "消息" panel and kept whole in the
// play log file after every change. Lines are joined by "\n" here and by CR LF in the file.
class MessageLog : public QObject {
    Q_OBJECT
public:
    static constexpr int kResetAfter = 30000;
    // A longer message keeps its start and "…".
    static constexpr int kMaxMessageChars = 2000;

    MessageLog(QString filePath, const platform::Clock& clock, platform::Trace& trace);

    // "[yyyy-MM-dd HH:mm:ss]" + text: the form of almost every line of the log.
    QString stamped(const QString& text) const;

    void append(const QString& text);
    void load();
    void clear();
    // The operator edited the text in the box.
    void setText(const QString& text);

    const QString& text() const { return text_; }
    int logCount() const { return logCount_; }
    // lbl_LOGScount: the count followed by "条", or nothing.
    const QString& countLabel() const { return countLabel_; }

    // "消息提醒": show the panel each time a message arrives.
    void setPopUp(bool on) { popUp_ = on; }

signals:
    void textChanged(const QString& text);
    void countLabelChanged(const QString& label);
    void panelRequested();

private:
    void setCount(int count, bool showLabel);
    void changeText(QString text);
    void save() const;

    QString filePath_;
    const platform::Clock& clock_;
    platform::Trace& trace_;
    QString text_;
    int logCount_ = 0;
    QString countLabel_;
    bool logContinues_ = false;
    bool popUp_ = false;
};

} // namespace tov
