#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QCheckBox;
class QWidget;

namespace tov {

class MainOptions;

// The option boxes of the main window. Each shows its flag as the options announce it and
// hands the operator's clicks back to the options; the window keeps no state of its own.
class FlagBoxes : public QObject {
    Q_OBJECT
public:
    using Store = std::function<void(bool on)>;

    explicit FlagBoxes(MainOptions& options, QObject* parent = nullptr);

    // The box of a flag, named and captioned as the options list it. A click stores the flag,
    // or goes to store when the flag is stored with more than itself.
    QCheckBox* make(const QString& key, QWidget* parent, Store store = {});

private:
    void show(const QString& key, bool on);

    MainOptions& options_;
    QHash<QString, QCheckBox*> boxes_; // by lower-case key
};

} // namespace tov
