/*
 * Builds the row of seven main command buttons and wires each one to the station. Play, previous
 * and next carry their action in the table. The other four start without one, are found again
 * under parent by object name, and are connected to the speech, subtitle, view-menu and
 * advertising windows. The play button's icon is drawn here and swapped between play and pause
 * whenever the queue reports playImageChanged.
 */
#include "app/ui/main_window_commands.h"

#include "app/station.h"
#include "app/ui/main_window_style.h"
#include "display/ui/view_menu.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include <functional>

namespace tov {
namespace {

// Side in pixels of the square icon pictures; the shapes below are drawn in these 0 to 12
// coordinates.
constexpr int kImageSize = 12;

// White pictures that read on the blue buttons.
QIcon image(const std::function<void(QPainter&)>& draw)
{
    // The picture starts transparent and gets whatever draw paints in white with no outline; it
    // converts to the returned QIcon.
    QPixmap picture(kImageSize, kImageSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    draw(painter);
    return picture;
}

QIcon playImage()
{
    // A right-pointing triangle from the top and bottom of the left edge (x 1) to the middle of
    // the right side (11, 6).
    return image([](QPainter& p) { p.drawPolygon(QPolygonF({{1, 0}, {11, 6}, {1, 12}})); });
}

QIcon pauseImage()
{
    return image([](QPainter& p) {
        // Two bars 3.5 wide, from x 1.5 to 5 and from 7 to 10.5, with a gap of 2 between them.
        p.drawRect(QRectF(1.5, 0, 3.5, 12));
        p.drawRect(QRectF(7, 0, 3.5, 12));
    });
}

struct Command {
    const char* name;
    const char* text;
    const char* tooltip;
    std::function<void(Station&)> run; // empty: not wired yet
};

} // namespace

QLayout* makeCommandBar(Station& station, QWidget* parent)
{
    const Command commands[] = {
        {"CommandPlaykey", "播放", "手动播放列表中音乐文件按钮", [](Station& s) { s.queueCommands().playCommand(); }},
        {"cmdUpTask", "上一首", "", [](Station& s) { s.queue().skip(true); }},
        {"cmdDownTask", "下一首", "", [](Station& s) { s.queue().skip(false); }},
        {"cmdOpenAdvertising", "媒体广告", "", {}},
        {"cmdScrollOpen", "字幕任务", "", {}},
        {"cmdTTS", "播音任务", "", {}},
        {"cmdVideoManage", "视窗管理", "手动选择视窗显示状态", {}},
    };
    PlayQueue& queue = station.queue();
    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    for (const Command& c : commands) {
        QPushButton* b = look::button(QString::fromLatin1(c.name), QString::fromUtf8(c.text), look::kCommandTone, parent);
        b->setToolTip(QString::fromUtf8(c.tooltip));
        if (c.run)
            QObject::connect(b, &QPushButton::clicked, &queue, [&station, run = c.run] { run(station); });
        bar->addWidget(b, 1);
    }
    // Buttons whose run is empty are connected here instead, looked up by the object names in the
    // table above, so those names must match.
    QObject::connect(parent->findChild<QPushButton*>(QStringLiteral("cmdTTS")), &QPushButton::clicked, &station,
                     &Station::showSpeechWindow);
    auto* subtitles = parent->findChild<QPushButton*>(QStringLiteral("cmdScrollOpen"));
    subtitles->setToolTip(QStringLiteral("适用于带大电视播放视频和图片时滚动字幕的管理功能"));
    QObject::connect(subtitles, &QPushButton::clicked, &station.subtitles(), [&station] { station.subtitles().showWindow(); });
    auto* viewManage = parent->findChild<QPushButton*>(QStringLiteral("cmdVideoManage"));
    QObject::connect(viewManage, &QPushButton::clicked, &station.displayParts().views, [&station, viewManage] {
        popUpViewMenu(station.displayParts().views, viewManage->mapToGlobal(QPoint(0, viewManage->height())));
    });
    auto* advertising = parent->findChild<QPushButton*>(QStringLiteral("cmdOpenAdvertising"));
    advertising->setToolTip(QStringLiteral("适用于屏保模式播放多媒体广告，也适用于定时任务播放完后的定时播放多媒体广告"));
    QObject::connect(advertising, &QPushButton::clicked, &station.windows(),
                     [&station] { station.windows().setVisible(AdvertisingStore::kWindow, true); });
    auto* play = parent->findChild<QPushButton*>(QStringLiteral("CommandPlaykey"));
    // Set once from the queue's present state, so the icon is right before the first
    // playImageChanged arrives.
    play->setIcon(queue.showsPauseImage() ? pauseImage() : playImage());
    QObject::connect(&queue, &PlayQueue::playImageChanged, play,
                     [play](bool pause) { play->setIcon(pause ? pauseImage() : playImage()); });
    return bar;
}

} // namespace tov
