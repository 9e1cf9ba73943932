/*
 * A combo box for the players' sound output. It is filled from the player factory only the first
 * time its list opens; before that it shows the stored choice alone. An operator's pick writes the
 * device name to the options, and a change in the options is reflected back through showChoice.
 */
#include "app/ui/audio_device_box.h"

#include "platform/media_player.h"
#include "station/main_options.h"

#include <QSignalBlocker>

namespace tov {
namespace {

// The label for the empty device name, which stands for the system default.
const QString kSystemDefault = QStringLiteral("系统默认");

} // namespace

AudioDeviceBox::AudioDeviceBox(MainOptions& options, platform::PlayerFactory& players, QWidget* parent)
    : QComboBox(parent), options_(options), players_(players)
{
    setObjectName(QStringLiteral("cboAudioDevice"));
    setToolTip(QStringLiteral("有多个声卡时，选择播放声音的设备"));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // activated fires only on the operator's pick. The item data is the device name, empty for the
    // system default.
    connect(this, &QComboBox::activated, this,
            [this](int index) { options_.setAudioDevice(itemData(index).toString()); });
    connect(&options, &MainOptions::audioDeviceChanged, this, &AudioDeviceBox::showChoice);
    showChoice(options.audioDevice());
}

void AudioDeviceBox::showPopup()
{
    if (!filled_)
        fill();
    QComboBox::showPopup();
}

void AudioDeviceBox::fill()
{
    // filled_ is set first. The blocker keeps clear and addItem from emitting signals, so no
    // option is written while the list is rebuilt.
    filled_ = true;
    const QSignalBlocker quiet(this);
    clear();
    addItem(kSystemDefault, QString());
    for (const platform::AudioDevice& device : players_.audioDevices())
        if (device.name != QLatin1String("auto")) // mpv's own name for the default
            addItem(device.description.isEmpty() ? device.name : device.description, device.name);
    // Reselects the stored choice after the rebuild, adding it again if the device list lacks it.
    showChoice(options_.audioDevice());
}

// A stored device that is not (or not yet) listed shows by its name.
void AudioDeviceBox::showChoice(const QString& name)
{
    const QSignalBlocker quiet(this);
    // A name not in the list is appended and selected. For example, a stored "hdmi" before the
    // list is filled becomes an item "hdmi"; fill later clears it and adds it back only if it is
    // still missing.
    int index = findData(name);
    if (index < 0) {
        addItem(name.isEmpty() ? kSystemDefault : name, name);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

} // namespace tov
