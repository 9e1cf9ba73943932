#pragma once

#include <QMap>
#include <QObject>

namespace tov {
namespace platform {
class Trace;
}

// Which of the station's windows are shown. The logic decides; the windows follow, and a
// simulated run prints each change.
class WindowStates : public QObject {
    Q_OBJECT
public:
    static inline const QString kSplash = QStringLiteral("frmTips");
    static inline const QString kMain = QStringLiteral("MainForm1");

    explicit WindowStates(platform::Trace& trace) : trace_(trace) {}

    bool isVisible(const QString& window) const { return visible_.value(window, false); }
    void setVisible(const QString& window, bool visible);

signals:
    void visibilityChanged(const QString& window, bool visible);

private:
    platform::Trace& trace_;
    QMap<QString, bool> visible_;
};

} // namespace tov
