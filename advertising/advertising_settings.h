#pragma once

#include <QString>
#include <QStringList>

namespace tov {

// Everything 【IMAGE】.ini holds, as the advertising window shows it. The combo boxes keep
// their text, because a save writes what the box shows and a load writes back numbers.
struct AdvertisingSettings {
    enum PictureMode { PicturesInTurn = 0, PicturesRandom = 1 };

    QString insertVideoPath;                     // txtInsertVideo
    QString insertMinutes = QStringLiteral("0"); // cboInsertMin, 0 to 120
    QString upMovePath;                          // txtUpMovePath
    QString upMoveSpeed = QStringLiteral("2");   // cboUpMoveSpeed, 1 to 10
    QString upMoveRuns = QStringLiteral("1");    // cboUpMoveLoopFrequency, 0 to 10
    QString volume = QStringLiteral("50");       // cboPicVol, 0 to 100
    QStringList pictures;                        // ListPic
    int pictureMode = PicturesInTurn;            // OptPlayMode
    QString switchSeconds = QStringLiteral("10"); // cboSwithTime, 5 to 60
    QStringList music;                           // ListMusicMaster
    int musicMode = 1;                           // OptMusicMode: the play queue's mode numbers, 循环 first
    bool playMusic = true;                       // 播放音乐: hidden, no control
    bool muteOnStopDays = false;                 // 停播日期音乐静音: hidden, kept only

    bool operator==(const AdvertisingSettings&) const = default;
};

// The number at the start of a box's text, as the old controls read it: leading blanks, an
// optional sign, then digits; 0 when there are none.
int leadingNumber(const QString& text);

} // namespace tov
