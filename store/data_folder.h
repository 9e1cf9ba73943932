#pragma once

#include <QString>

namespace tov {

// The folder that holds every data file of the station.
class DataFolder {
public:
    // The station's fixed file names.
    static inline const QString kControl = QStringLiteral("【CONTROL】.ini");
    static inline const QString kTimerSet = QStringLiteral("【TIMERSET】.ini");
    static inline const QString kPlayLog = QStringLiteral("【PLAYLOG】.txt");
    static inline const QString kTone = QStringLiteral("TONE.wav");
    static inline const QString kSkin = QStringLiteral("SKIN.jpg");

    explicit DataFolder(QString root);

    const QString& root() const { return root_; }
    // The full path of a file of the folder.
    QString file(const QString& name) const;

    // The program's folder when it is writable, else the user's data folder; an explicit
    // choice wins. The folder is created when missing.
    static QString choose(const QString& explicitDir, const QString& programDir);
    // The folder choose would pick, left as it is: a run that writes nothing creates nothing.
    static QString locate(const QString& explicitDir, const QString& programDir);

private:
    QString root_;
};

} // namespace tov
