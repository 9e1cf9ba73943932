/*
 * Reads and writes the subtitle settings in section ZM_SET of an ini file. read lays the stored
 * keys over the current values: a missing or non-numeric key mostly keeps what was there, Manner
 * falls back to Timed, and MOVE is taken only when it is the page word or 1 to 5 pixels. JUMP is
 * then repaired to suit the move kind. Font keys apply only as far as they can. writeMode and
 * writeFont write the same keys back, numbers as decimal text and styles as "True" or "False".
 */
#include "subtitle/subtitle_settings.h"

#include "store/ini_file.h"

namespace tov {
namespace {

constexpr int kRed = 255;

// styled compares without case, so "true" also counts; anything else, including an empty value,
// reads as not set.
QString style(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

bool styled(const QString& value) { return value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

// The number a key holds, or nothing when it is missing or no number.
std::optional<int> number(const IniFile& ini, const QString& key)
{
    bool ok = false;
    // Trimmed first, so " 50 " gives 50; an empty or non-numeric value fails toInt and gives
    // nullopt, so the caller keeps its default.
    const int value = ini.readString(SubtitleSettings::kSection, key).trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Accepts the page word or a whole number from 1 to 5; "0", "6" or "2.5" are refused, and read
// then keeps the previous move.
bool knownMove(const QString& move)
{
    if (move == SubtitleSettings::kPageMove)
        return true;
    bool ok = false;
    const int pixels = move.toInt(&ok);
    return ok && pixels >= 1 && pixels <= 5;
}

} // namespace

platform::StoredFont SubtitleSettings::initialFont()
{
    platform::StoredFont font;
    font.name = QStringLiteral("宋体");
    font.size = 42;
    font.color = kRed;
    return font;
}

void SubtitleSettings::read(const IniFile& control)
{
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    // Unlike the other numbers, a missing Manner gives Timed rather than the current mode; a
    // stored 3 or -1 also becomes Timed.
    mode = number(control, key("Manner")).value_or(Timed);
    if (mode < Timed || mode > PlayOnce)
        mode = Timed;
    jumpMs = number(control, key("JUMP")).value_or(jumpMs);
    top = number(control, key("Y")).value_or(top);
    changeMinutes = number(control, key("titleChangeTime")).value_or(changeMinutes);
    // These two switches are on only for exactly 1; a missing key or any other number turns them
    // off rather than keeping the current value.
    hideLogoAndClock = number(control, key("NoLogoTime")).value_or(0) == 1;
    bandShown = number(control, key("show_ZM_Backcolor")).value_or(0) == 1;
    bandColor = number(control, key("ZM_BackColor")).value_or(bandColor);
    // MOVE is settled before the JUMP repair because the repair depends on pageMode. Example: page
    // mode with JUMP 1500 becomes 5000; 3-pixel move with JUMP 2000 or 0 becomes 50.
    const QString storedMove = control.readString(kSection, key("MOVE")).trimmed();
    if (knownMove(storedMove))
        move = storedMove;
    // No step of 0 ms or less: the line would stand or the timer spin.
    if (pageMode() && jumpMs < kPageJumpFloor)
        jumpMs = kRepairedPageJump;
    else if (!pageMode() && (jumpMs >= kPageJumpFloor || jumpMs <= 0))
        jumpMs = kRepairedMoveJump;

    // A key that cannot be applied leaves the rest of the font as it was.
    const auto read = [&](const char* name) { return control.readString(kSection, key(name)); };
    const QString name = read("Name");
    // An empty Name stops here, so the whole font stays as it was.
    if (name.isEmpty())
        return;
    bool sized = false;
    const double size = read("Size").toDouble(&sized);
    font.name = name;
    // A Size that is not a positive number leaves only the name applied; styles and colour keep
    // their previous values.
    if (!sized || size <= 0)
        return;
    font.size = size;
    font.bold = styled(read("Bold"));
    font.italic = styled(read("Italic"));
    font.underline = styled(read("Underline"));
    font.strikeout = styled(read("FontStrikethru"));
    font.color = control.readInt(kSection, key("ForeColor"));
}

void SubtitleSettings::writeMode(IniFile& control) const
{
    const auto write = [&](const char* name, const QString& value) {
        control.writeString(kSection, QString::fromLatin1(name), value);
    };
    write("ZM_BackColor", QString::number(bandColor));
    write("NoLogoTime", QString::number(hideLogoAndClock ? 1 : 0));
    write("show_ZM_Backcolor", QString::number(bandShown ? 1 : 0));
    write("MOVE", move);
    write("JUMP", QString::number(jumpMs));
    write("Y", QString::number(top));
    write("Manner", QString::number(mode));
    write("titleChangeTime", QString::number(changeMinutes));
}

void SubtitleSettings::writeFont(IniFile& control) const
{
    const auto write = [&](const char* name, const QString& value) {
        control.writeString(kSection, QString::fromLatin1(name), value);
    };
    write("Name", font.name);
    write("Size", QString::number(font.size));
    write("Bold", style(font.bold));
    write("Italic", style(font.italic));
    write("Underline", style(font.underline));
    write("FontStrikethru", style(font.strikeout));
    write("ForeColor", QString::number(font.color));
}

} // namespace tov
