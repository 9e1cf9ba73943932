/*
 * Holds the state of the overlay over the playback window: clock text and font, date display and
 * logo position, backed by the main options and the control ini file. Option flag changes drive
 * it: the logo and clock flags show or hide those elements, and turning the clock on rereads its
 * font from the control file. The subtitle can hold both hidden without losing what was wanted.
 * Each change of shown state is recorded in the trace together with the clock text or the logo
 * position. Listeners learn of changes through clockChanged, logoChanged and clockTextChanged.
 */
#include "display/overlay_state.h"

#include "display/clock_text.h"

#include "platform/trace.h"
#include "station/main_options.h"
#include "station/program_info.h"
#include "station/window_states.h"
#include "store/ini_file.h"

namespace tov {
namespace {

const QString kFontSection = QStringLiteral("时间字体");
const QString kLogoTopSection = QStringLiteral("LOGO顶边");
const QString kLogoLeftSection = QStringLiteral("LOGO左边");
const QString kLogoTopKey = QStringLiteral("LOGOTop");
const QString kLogoLeftKey = QStringLiteral("LOGOLeft");
// Packs red, green and blue of 255 each as R + 256·G + 65536·B, giving white.
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;

QString style(bool on)
{
    // Style flags are stored as the words True and False; readClockFont accepts either word in any
    // letter case.
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// A position field holds a number when it reads as one, blanks around it allowed.
std::optional<double> number(const QString& field)
{
    bool ok = false;
    // For example, " 12.5 " gives 12.5, while an empty or non-numeric field gives no value.
    const double value = field.trimmed().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

OverlayState::OverlayState(MainOptions& options, platform::Dialogs& dialogs, platform::Trace& trace,
                           WindowStates& windows, QString controlFile, std::function<QSize()> playbackSize,
                           QObject* parent)
    : QObject(parent), options_(options), dialogs_(dialogs), trace_(trace), windows_(windows),
      controlFile_(std::move(controlFile)), playbackSize_(std::move(playbackSize))
{
    connect(&options_, &MainOptions::flagChanged, this, &OverlayState::onFlagChanged);
    connect(&options_, &MainOptions::flagStored, this, &OverlayState::onFlagStored);
    connect(&windows_, &WindowStates::visibilityChanged, this, &OverlayState::onWindowVisibility);
}

platform::StoredFont OverlayState::initialClockFont()
{
    platform::StoredFont font;
    font.name = QStringLiteral("黑体");
    font.size = 36;
    font.color = kWhite;
    return font;
}

bool OverlayState::applyLogoOption(bool on, const QString& top, const QString& left)
{
    const std::optional<double> y = number(top);
    const std::optional<double> x = number(left);
    const QSize playback = playbackSize_();
    // Both fields must be numbers no larger than the playback window's size; negative values pass.
    // For example, on a 1920×1080 window a top of 1100 is refused with a message, and nothing is
    // stored or switched.
    if (!y || !x || *y > playback.height() || *x > playback.width()) {
        dialogs_.message(kMessageTitle, kRangeMessage);
        return false;
    }
    // The position is stored only when the logo is turned on; turning it off keeps the old
    // position in the file.
    if (on) {
        options_.storeOption(kLogoTopSection, kLogoTopKey, top);
        options_.storeOption(kLogoLeftSection, kLogoLeftKey, left);
    }
    options_.setOn(kLogoOption, on);
    return true;
}

void OverlayState::showTime(const QDateTime& now)
{
    // Told every second; the text changes once a minute.
    const bool withDate = options_.isOn(kDateOption);
    const QDate date = now.date();
    // Counts minutes since midnight, e.g. 14:05 gives 845.
    const int minute = now.time().hour() * 60 + now.time().minute();
    // Only a change of date, minute or date option rebuilds the text.
    if (date == clockDate_ && minute == clockMinute_ && withDate == clockWithDate_)
        return;
    clockDate_ = date;
    clockMinute_ = minute;
    clockWithDate_ = withDate;
    setClockText(tov::clockText(now, withDate));
}

void OverlayState::setClockText(const QString& text)
{
    // An unchanged text emits no signal.
    if (clockText_ == text)
        return;
    clockText_ = text;
    emit clockTextChanged(text);
}

void OverlayState::chooseClockFont()
{
    // A cancelled dialog returns no font, and the current font is kept.
    if (const std::optional<platform::StoredFont> chosen = dialogs_.chooseFont(clockFont_))
        setClockFont(*chosen);
}

void OverlayState::setClockFont(const platform::StoredFont& font)
{
    clockFont_ = font;
    // Each property is written under the font section with the keys that readClockFont reads, so a
    // later read restores this font.
    options_.storeOption(kFontSection, QStringLiteral("Name"), font.name);
    options_.storeOption(kFontSection, QStringLiteral("Size"), QString::number(font.size));
    options_.storeOption(kFontSection, QStringLiteral("Bold"), style(font.bold));
    options_.storeOption(kFontSection, QStringLiteral("Italic"), style(font.italic));
    options_.storeOption(kFontSection, QStringLiteral("Underline"), style(font.underline));
    options_.storeOption(kFontSection, QStringLiteral("FontStrikethru"), style(font.strikeout));
    options_.storeOption(kFontSection, QStringLiteral("ForeColor"), QString::number(font.color));
    emit clockChanged();
}

void OverlayState::setDateShown(bool on)
{
    options_.setOn(kDateOption, on);
}

void OverlayState::readClockFont()
{
    IniFile ini;
    ini.setPath(controlFile_);
    const auto read = [&](const char* key) { return ini.readString(kFontSection, QString::fromLatin1(key)); };
    const auto styled = [&](const char* key) { return read(key).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; };
    const QString name = read("Name");
    // Without a stored name, the current font is kept unchanged.
    if (name.isEmpty())
        return;
    platform::StoredFont font = clockFont_;
    font.name = name;
    bool sized = false;
    // A missing, unreadable or non-positive size keeps the current size. The style and colour
    // fields are always taken from the file.
    const double size = read("Size").toDouble(&sized);
    if (sized && size > 0)
        font.size = size;
    font.bold = styled("Bold");
    font.italic = styled("Italic");
    font.underline = styled("Underline");
    font.strikeout = styled("FontStrikethru");
    font.color = ini.readInt(kFontSection, QStringLiteral("ForeColor"));
    clockFont_ = font;
    emit clockChanged();
}

QPoint OverlayState::logoPosition() const
{
    IniFile ini;
    ini.setPath(controlFile_);
    // The position is read from the control file each time. An unreadable field counts as 0, and
    // fractions are rounded, e.g. 10.6 becomes 11.
    return QPoint(qRound(number(ini.readString(kLogoLeftSection, kLogoLeftKey)).value_or(0)),
                  qRound(number(ini.readString(kLogoTopSection, kLogoTopKey)).value_or(0)));
}

void OverlayState::onFlagChanged(const QString& key, bool on)
{
    // The logo and clock flags show or hide their element; the date flag only notifies, and only
    // when it actually changes.
    if (key == kLogoOption) {
        setLogoShown(on);
    } else if (key == kClockOption) {
        // Turning the clock on rereads its font first, so the clock shows with what is stored.
        if (on)
            readClockFont();
        setClockShown(on);
    } else if (key == kDateOption && dateShown_ != on) {
        dateShown_ = on;
        emit clockChanged();
    }
}

void OverlayState::onFlagStored(const QString& key, bool on)
{
    // Only storing the clock flag, not merely changing it, asks for the clock settings.
    if (key == kClockOption)
        emit clockSettingsWanted(on);
}

void OverlayState::onWindowVisibility(const QString& window, bool visible)
{
    // Mirrors the playback window's visibility under this overlay's own window name.
    if (window == kPlaybackWindow)
        windows_.setVisible(kWindow, visible);
}

void OverlayState::giveWayToSubtitle(bool hidden)
{
    // The subtitle hides both elements only while it holds. On release, each element returns to
    // what was last wanted, because logoWanted_ and clockWanted_ keep that wish.
    if (subtitleHolds_ == hidden)
        return;
    subtitleHolds_ = hidden;
    setLogoShown(logoWanted_);
    setClockShown(clockWanted_);
}

void OverlayState::setLogoShown(bool wanted)
{
    logoWanted_ = wanted;
    // The logo shows only when it is wanted and not held by the subtitle. Only real changes are
    // traced, but logoChanged is emitted on every call.
    const bool shown = wanted && !subtitleHolds_;
    if (logoShown_ != shown)
        traceShown(QStringLiteral("logo"), shown);
    logoShown_ = shown;
    emit logoChanged();
}

void OverlayState::setClockShown(bool wanted)
{
    clockWanted_ = wanted;
    // Same rule as for the logo: traced only on a change, and clockChanged is emitted on every
    // call.
    const bool shown = wanted && !subtitleHolds_;
    if (clockShown_ != shown)
        traceShown(QStringLiteral("clock"), shown);
    clockShown_ = shown;
    emit clockChanged();
}

void OverlayState::traceShown(const QString& what, bool shown)
{
    QJsonObject fields{{"what", what}, {"shown", shown}};
    // The clock text is recorded only when the clock turns on.
    if (shown && what == QLatin1String("clock"))
        fields.insert("text", clockText_);
    if (shown && what == QLatin1String("logo")) {
        // The logo position is read back from the control file, so the trace shows the stored
        // position.
        const QPoint at = logoPosition();
        fields.insert("left", at.x());
        fields.insert("top", at.y());
    }
    trace_.record(QStringLiteral("overlay"), fields);
}

} // namespace tov
