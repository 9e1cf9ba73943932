#pragma once

namespace tov {

class SpeechFields;
namespace platform {
class Dialogs;
class SpeechEngine;
} // namespace platform

// The speech window's file commands, each through a file dialog: the text box saved as a
// spoken WAV file, a WAV file or a text file taken into the text box.
class SpeechFileCommands {
public:
    // What the commands work with; all outlive them.
    struct Uses {
        platform::Dialogs& dialogs;
        platform::SpeechEngine& engine;
        SpeechFields& fields;
    };

    explicit SpeechFileCommands(const Uses& uses) : u_(uses) {}

    void saveSpeechFile(); // 生成语音
    void openWave();       // 导入语音
    void importText();     // 导入文本

private:
    Uses u_;
};

} // namespace tov
