#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace tov {

class FlagBoxes;
class Station;

// "显示台标 X [left] Y [top]": the logo option with its position fields, locked while the
// logo shows. A refused position leaves the box as it was.
class LogoRow : public QWidget {
    Q_OBJECT
public:
    LogoRow(Station& station, FlagBoxes& flags, QWidget* parent = nullptr);

private:
    void store(bool on);
    void lockFields(bool locked);
    QLineEdit* field(const QString& name);

    Station& station_;
    QCheckBox* box_;
    QLineEdit* left_;
    QLineEdit* top_;
};

} // namespace tov
