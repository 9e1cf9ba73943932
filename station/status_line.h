#pragma once

#include <QMap>
#include <QObject>

namespace tov {
namespace platform {
class Trace;
}

// The texts the station shows about itself: the main window's status fields and the
// caption of the task that plays. Each change is traced as a "status" event.
class StatusLine : public QObject {
    Q_OBJECT
public:
    // Field names as they appear in the trace.
    static inline const QString kMedia = QStringLiteral("media");
    static inline const QString kSpeech = QStringLiteral("speech");
    static inline const QString kShutdown = QStringLiteral("shutdown");
    static inline const QString kWorkingHours = QStringLiteral("workingHours");
    static inline const QString kCaption = QStringLiteral("caption");

    explicit StatusLine(platform::Trace& trace) : trace_(trace) {}

    QString text(const QString& field) const { return texts_.value(field); }
    void set(const QString& field, const QString& text);
    // The status bar on one line: the running task's caption, the next media and speech
    // items, the working hours and the shutdown, the empty ones left out.
    QString summary() const;

signals:
    void changed(const QString& field, const QString& text);

private:
    platform::Trace& trace_;
    QMap<QString, QString> texts_;
};

} // namespace tov
