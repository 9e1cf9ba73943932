#pragma once

#include "platform/dialogs.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace tov::platform {

// Stored values and their Qt counterparts. A QFont has no colour, so it travels beside it.
QFont toQFont(const StoredFont& font);
StoredFont toStoredFont(const QFont& font, int color);
QColor toQColor(int color);
int toStoredColor(const QColor& color);

// The entry a file chooser opens on: the second of the filter's entries, "" when it has fewer.
QString initialFilter(const QString& filter);

// The boxes and choosers as modal Qt dialogs. Their nested event loop keeps the station's
// timers running while the operator answers.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    // The window the dialogs centre on; it may be created after the dialogs.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    void message(const QString& title, const QString& text) override;
    void notice(const QString& title, const QString& text, int closeAfterMs) override;
    bool ask(const QString& title, const QString& text) override;
    QStringList openFiles(const QString& title, const QString& filter, const QString& folder) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& folder) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    std::optional<StoredFont> chooseFont(const StoredFont& initial) override;
    std::optional<int> chooseColor(int initial) override;

private:
    QWidget* parent_;
};

} // namespace tov::platform
