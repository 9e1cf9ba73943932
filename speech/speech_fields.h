#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tov {

namespace platform {
class SpeechEngine;
}

// TTSAppMain's fields: the text box, the voice, rate and volume given to the engine, the
// background music with its volume, the prompt tone, and what the window shows of the speech
// under way. Callers fill them before the speech output speaks.
class SpeechFields : public QObject {
    Q_OBJECT
public:
    explicit SpeechFields(platform::SpeechEngine& engine, QObject* parent = nullptr);

    void setText(const QString& text);            // MainTxtBox
    void setRate(int rate);                       // RateSldr, -7 … 4
    void setSpeechVolume(int volume);             // VolumeSldr, 0 … 100
    bool selectVoice(const QString& description); // VoiceCB; false when not installed
    void chooseShownVoice(const QString& displayName); // the operator picks in cboVoice
    // cboVoice offers the installed voices the station knows, showing the selected one.
    void fillShownVoices();
    void setBackgroundPath(const QString& path);  // txtBG_path
    void setBackgroundVolume(int volume);         // cboM_mscVlm
    void setToneOn(bool on);                      // chkMTone
    // The Clear button.
    void clear();

    // Written by the speech output as it speaks.
    void showSpokenText(const QString& text);     // the text box as spoken, with its length
    void showBackgroundPathWrong(bool wrong);
    void showLevel(int level);
    void addDiagnostic(const QString& line);

    QString text() const { return text_; }
    int rate() const { return rate_; }
    int speechVolume() const { return speechVolume_; }
    QStringList installedVoices() const { return installed_; } // VoiceCB
    QString voice() const { return voice_; }                   // VoiceCB text
    QStringList offeredVoices() const { return offered_; }      // cboVoice
    QString shownVoice() const { return shownVoice_; }          // cboVoice text
    QString backgroundPath() const { return backgroundPath_; }
    bool backgroundPathWrong() const { return backgroundPathWrong_; } // shown red, with "路径错误："
    int backgroundVolume() const { return backgroundVolume_; }
    bool toneOn() const { return toneOn_; }
    QString lengthLabel() const { return lengthLabel_; } // Label14
    int level() const { return level_; }                 // PrBrVlmShow
    QStringList diagnostics() const { return diagnostics_; }

signals:
    // Any field changed; the window reads them again.
    void changed();

private:
    platform::SpeechEngine& engine_;
    QString text_;
    int rate_ = 0;
    int speechVolume_ = 100;
    QStringList installed_;
    QString voice_;
    QStringList offered_;
    QString shownVoice_;
    QString backgroundPath_;
    bool backgroundPathWrong_ = false;
    int backgroundVolume_ = 0;
    bool toneOn_ = true;
    QString lengthLabel_ = QStringLiteral("字数:");
    int level_ = 0;
    QStringList diagnostics_;
};

} // namespace tov
