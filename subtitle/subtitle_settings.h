#pragma once

#include "platform/dialogs.h"

#include <QString>

namespace tov {

class IniFile;

// How the subtitles show and move: section ZM_SET of the options file.
struct SubtitleSettings {
    enum Mode { Timed = 0, ListLoop = 1, PlayOnce = 2 };

    static inline const QString kSection = QStringLiteral("ZM_SET");
    static inline const QString kPageMove = QStringLiteral("翻页");
    // The band colour written until the operator chooses one: the system's menu-text colour.
    static constexpr int kSystemMenuText = -2147483641;
    static constexpr int kPageJumpFloor = 2000;
    static constexpr int kRepairedPageJump = 5000;
    static constexpr int kRepairedMoveJump = 50;
    static constexpr int kMaxTop = 4096;

    int mode = Timed;                  // Manner
    QString move = QStringLiteral("5"); // MOVE: "翻页" or pixels per step "1" … "5"
    int jumpMs = 50;                   // JUMP: milliseconds per step
    int top = 50;                      // Y
    int changeMinutes = 0;             // titleChangeTime
    bool hideLogoAndClock = false;     // NoLogoTime
    bool bandShown = false;            // show_ZM_Backcolor
    int bandColor = kSystemMenuText;   // ZM_BackColor
    platform::StoredFont font = initialFont();

    bool pageMode() const { return move == kPageMove; }
    // Pixels per step in move mode.
    int movePixels() const { return move.toInt(); }
    // A page mode step is at least 2 s and a move mode step less.
    bool pairValid() const { return pageMode() ? jumpMs >= kPageJumpFloor : jumpMs < kPageJumpFloor; }

    static platform::StoredFont initialFont();

    // Reads ZM_SET over these values; a fresh installation keeps them (never a speed of 0),
    // and the MOVE/JUMP pair is repaired.
    void read(const IniFile& control);
    // The mode keys in the order a save writes them; the font keys apart.
    void writeMode(IniFile& control) const;
    void writeFont(IniFile& control) const;

    bool operator==(const SubtitleSettings&) const = default;
};

} // namespace tov
