/*
 * Builds the left panel: a tab widget holding the play queue and a preview page with media and
 * picture lists, above a volume row with a 0 to 100 slider, its numeric label and a play-mode
 * button. The slider drives the label directly; the lists and the mode button get no connections
 * here. Labels on the blue background carry the tone property the style sheet picks up.
 */
#include "app/main_window_play_panel.h"

#include "app/main_window_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tov {
namespace {

// Slider and label both start from this value, so they agree before the first move.
constexpr int kStartVolume = 50;

QListWidget* list(const QString& name, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

QLabel* onBlue(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty(look::kTone, look::kOnBlueTone);
    return label;
}

} // namespace

PlayPanel::PlayPanel(QWidget* parent) : QWidget(parent)
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabPlayList"));
    tabs->addTab(queueTab(), QStringLiteral("播放列表"));
    tabs->addTab(previewTab(), QStringLiteral("预览"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The tabs take all the height the volume row leaves.
    layout->addWidget(tabs, 1);
    layout->addLayout(volumeRow());
}

QWidget* PlayPanel::queueTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(list(QStringLiteral("ListManualPlayFile"), page));
    return page;
}

QWidget* PlayPanel::previewTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(new QLabel(QStringLiteral("影音预览列表："), page));
    QListWidget* media = list(QStringLiteral("ListLooking"), page);
    // Only the media preview list allows selecting several items.
    media->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Media and picture lists share the height three to two.
    layout->addWidget(media, 3);
    layout->addWidget(new QLabel(QStringLiteral("图片预览列表："), page));
    layout->addWidget(list(QStringLiteral("listPicLook"), page), 2);
    return page;
}

QLayout* PlayPanel::volumeRow()
{
    auto* volume = new QSlider(Qt::Horizontal, this);
    volume->setObjectName(QStringLiteral("Slider1"));
    volume->setRange(0, 100);
    volume->setValue(kStartVolume);
    QLabel* value = onBlue(QString::number(kStartVolume), this);
    value->setObjectName(QStringLiteral("lblVolume"));
    // Wide enough for "100", so the label does not grow as the value goes from one digit to three.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100")));
    // qOverload picks setNum(int) among the overloads.
    connect(volume, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));

    auto* mode = new QPushButton(QStringLiteral("顺序"), this);
    mode->setObjectName(QStringLiteral("cmdPlayMode"));

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(onBlue(QStringLiteral("音量"), this));
    row->addWidget(volume, 1);
    row->addWidget(value);
    row->addWidget(mode);
    return row;
}

} // namespace tov
