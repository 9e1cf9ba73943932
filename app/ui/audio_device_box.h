#pragma once

#include <QComboBox>

namespace tov {

class MainOptions;
namespace platform {
class PlayerFactory;
}

// cboAudioDevice: the sound output of every player. The outputs are asked of the players only
// when the list opens (that starts a sound probe); until then the box shows the stored choice.
class AudioDeviceBox : public QComboBox {
    Q_OBJECT
public:
    AudioDeviceBox(MainOptions& options, platform::PlayerFactory& players, QWidget* parent = nullptr);

    void showPopup() override;

private:
    void showChoice(const QString& name);
    void fill();

    MainOptions& options_;
    platform::PlayerFactory& players_;
    bool filled_ = false;
};

} // namespace tov
