/*
 * A simulated station day extended with helpers that set up advertising by writing ini keys and
 * real one-pixel BMP files into the station's folder, plus readers that turn the traced events
 * into timed text. Tests call the writers before the station reads the folder, then query events
 * once simulated time has run. The writers go through StationDay's writeIni and file, and the
 * readers go through eventsOf, so everything happens inside the day's folder and event list.
 */
#pragma once

#include "advertising/advertising_file.h"
#include "platform/media_player.h"
#include "tests/advertising/one_pixel_bmp.h"
#include "tests/schedule/station_day.h"

namespace tov::testing {

// A simulated station day with the advertising set up by hand: the options in 【CONTROL】.ini,
// the advertising file 【IMAGE】.ini, pictures that are real (tiny) BMP files.
struct AdvertisingStation : StationDay {
    using StationDay::StationDay;

    // Stores the flag as the text "1" or "0" under 复选控制; the key is passed through unchanged.
    void option(const QString& key, bool on) const
    {
        writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("复选控制"), key,
                 on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // runPic is always set to "1", so calling this turns the hour limit on; from and to are
    // written exactly as given, with no format check.
    void workingHours(const QString& from, const QString& to) const
    {
        const QString section = QStringLiteral("广告时间选项");
        writeIni(QStringLiteral("【CONTROL】.ini"), section, QStringLiteral("runPic"), QStringLiteral("1"));
        writeIni(QStringLiteral("【CONTROL】.ini"), section, QStringLiteral("PicStartTime"), from);
        writeIni(QStringLiteral("【CONTROL】.ini"), section, QStringLiteral("PicEndTime"), to);
    }
    // The section name AppRunDelayl is kept exactly as the program reads it.
    void startDelay(int seconds) const
    {
        writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"),
                 QString::number(seconds));
    }

    // Opening WriteOnly truncates an existing file of that name; the returned path is the one to
    // put in a picture list.
    QString picture(const QString& name) const
    {
        const QString path = file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(test::onePixelBmp());
        return path;
    }

    // 【IMAGE】.ini with the lists and modes given.
    void advertising(const QStringList& pictures, const QStringList& music, int switchSeconds = 5,
                     int pictureMode = 0, int musicMode = 1, int volume = 70) const
    {
        const QString name = advertising_file::kFileName;
        const QString settings = QStringLiteral("设置");
        writeIni(name, settings, QStringLiteral("个性音量"), QString::number(volume));
        writeIni(name, settings, QStringLiteral("图片播放模式"), QString::number(pictureMode));
        writeIni(name, settings, QStringLiteral("图片切换时间"), QString::number(switchSeconds));
        writeIni(name, settings, QStringLiteral("音乐模式"), QString::number(musicMode));
        writeIni(name, QStringLiteral("图片文件数量"), QStringLiteral("数量"), QString::number(pictures.size()));
        for (int i = 0; i < pictures.size(); ++i)
            writeIni(name, QStringLiteral("图片"), QString::number(i) + QStringLiteral("图片路径"), pictures[i]);
        writeIni(name, QStringLiteral("多媒体文件数量"), QStringLiteral("多媒体数量"), QString::number(music.size()));
        for (int i = 0; i < music.size(); ++i)
            writeIni(name, QStringLiteral("歌曲"), QString::number(i) + QStringLiteral("歌曲名称"), music[i]);
    }

    // A task's pictures in its own file, as the task editor writes them.
    void taskPictures(const QString& task, const QStringList& pictures, int switchSeconds) const
    {
        // Unlike the advertising file, the count key here is 图片总数量 and the switch time lives in
        // section 时间; the mode is always written as 0.
        const QString own = task + QStringLiteral(".ini");
        writeIni(own, QStringLiteral("多媒体文件数量"), QStringLiteral("图片总数量"), QString::number(pictures.size()));
        for (int i = 0; i < pictures.size(); ++i)
            writeIni(own, QStringLiteral("图片"), QString::number(i) + QStringLiteral("图片路径"), pictures[i]);
        writeIni(own, QStringLiteral("图片播放模式"), QStringLiteral("模式"), QStringLiteral("0"));
        writeIni(own, QStringLiteral("时间"), QStringLiteral("图片切换时间"), QString::number(switchSeconds));
    }

    // Every picture shown in the playback window as "hh:mm:ss name".
    QStringList pictures() const
    {
        // The format ends in a space, giving lines such as "09:00:05 a.bmp".
        QStringList out;
        for (const Event& e : eventsOf(QStringLiteral("picture")))
            out << e.t.toString(QStringLiteral("HH:mm:ss ")) + QFileInfo(e.fields.value("path").toString()).fileName();
        return out;
    }
    QStringList adverts() const
    {
        // Each line pairs an event's time with its action, in the same "HH:mm:ss " form as
        // pictures().
        QStringList out;
        for (const Event& e : eventsOf(QStringLiteral("advert")))
            out << e.t.toString(QStringLiteral("HH:mm:ss ")) + e.fields.value("action").toString();
        return out;
    }

    // Reads the main player's state directly rather than the trace, so it reports the state at the
    // moment of the call.
    bool playing() const { return station->mainPlayer().playState() == platform::MediaPlayer::Playing; }

};

} // namespace tov::testing
