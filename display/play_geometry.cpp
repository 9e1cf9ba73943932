/*
 * Holds the playback window's four field texts, a parsed rectangle kept in step with them, the
 * chosen preset and the unsaved flag. Every text change goes through setTexts, which parses once
 * and emits fieldsChanged; operator and station edits then mark the fields unsaved. load() and
 * save() read and write the options file's section, and both end in matchPreset(), which clears
 * the unsaved state.
 */
#include "display/play_geometry.h"

#include "store/ini_file.h"

#include <optional>

namespace tov {
namespace {

// Indexed by Field, so the order must stay Left, Top, Width, Height.
const std::array<QString, 4> kKeys{QStringLiteral("PlayLeft"), QStringLiteral("PlayTop"), QStringLiteral("PlayWidth"),
                                   QStringLiteral("PlayHeight")};
// Also the fallback stored() uses per field when a key is missing or not a number.
const std::array<QString, 4> kInitialTexts{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1024"),
                                           QStringLiteral("768")};
// Indexed by Preset; the empty size at index 0 stands for Custom, which fills nothing.
const std::array<QSize, 6> kPresetSizes{QSize(), QSize(1024, 768), QSize(1440, 900), QSize(1920, 1200),
                                        QSize(4096, 2160), QSize(2560, 1440)};

// A field's number: blanks around it allowed, a sign and a fraction too (the window uses the
// whole part). Anything else is no number.
std::optional<int> number(const QString& text)
{
    // For example " 12.7 " gives 12 and "-3.9" gives -3, since the cast truncates toward zero;
    // "12px" gives none. Values outside int's range give none, so the cast never overflows.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

QRect rectOf(const std::array<QString, 4>& texts)
{
    // A field that is not a number counts as 0; for example Width "abc" gives a rectangle of width
    // 0.
    const auto at = [&texts](int f) { return number(texts[f]).value_or(0); };
    return QRect(at(PlayGeometry::Left), at(PlayGeometry::Top), at(PlayGeometry::Width), at(PlayGeometry::Height));
}

} // namespace

PlayGeometry::PlayGeometry(QString controlFile, QObject* parent)
    : QObject(parent), controlFile_(std::move(controlFile)), texts_(kInitialTexts), rect_(rectOf(kInitialTexts))
{
}

const std::array<QString, 6>& PlayGeometry::presetNames()
{
    static const std::array<QString, 6> names{QStringLiteral("自定义大小"), QStringLiteral("1024*768"),
                                              QStringLiteral("1440*900"),   QStringLiteral("1920*1200"),
                                              QStringLiteral("4096*2160"),  QStringLiteral("2560*1440")};
    return names;
}

void PlayGeometry::edit(Field field, const QString& text)
{
    // Works on a copy so setTexts can compare the whole new array with the old one. The fields are
    // marked unsaved even when the text did not change.
    std::array<QString, 4> texts = texts_;
    texts[field] = text;
    setTexts(texts);
    markUnsaved();
}

void PlayGeometry::setRect(const QRect& rect)
{
    setTexts({QString::number(rect.left()), QString::number(rect.top()), QString::number(rect.width()),
              QString::number(rect.height())});
    markUnsaved();
}

void PlayGeometry::choosePreset(int preset)
{
    // An out-of-range preset changes nothing, not even the unsaved state.
    if (preset < Custom || preset > P2560x1440)
        return;
    setPreset(preset);
    if (preset != Custom) {
        const QSize size = kPresetSizes[preset];
        // The position fields stay as typed and only the size changes; for example preset 3 writes
        // "1920" and "1200".
        setTexts({texts_[Left], texts_[Top], QString::number(size.width()), QString::number(size.height())});
    }
    markUnsaved();
}

void PlayGeometry::markUnsaved() { setUnsaved(true); }

void PlayGeometry::recordHandMove(const QPoint& topLeft)
{
    const std::optional<int> left = number(texts_[Left]);
    const std::optional<int> top = number(texts_[Top]);
    // Returns when either coordinate matches. With fields 0,0, a drag to (0,300) is not recorded
    // and a drag to (50,300) is. A field that is not a number never matches.
    if (left == topLeft.x() || top == topLeft.y())
        return;
    setTexts({QString::number(topLeft.x()), QString::number(topLeft.y()), texts_[Width], texts_[Height]});
    markUnsaved();
}

bool PlayGeometry::valid() const
{
    for (const QString& text : texts_)
        if (!number(text))
            return false;
    return true;
}

QRect PlayGeometry::stored() const
{
    IniFile ini;
    ini.setPath(controlFile_);
    std::array<int, 4> values{};
    // Reads the file afresh on each call; a missing or non-number key falls back per field, for
    // example PlayWidth to 1024.
    for (int f = Left; f <= Height; ++f) {
        // Negative positions (a display left of or above the primary one) must come back too.
        values[f] = number(ini.readString(kSection, kKeys[f])).value_or(kInitialTexts[f].toInt());
    }
    return QRect(values[Left], values[Top], values[Width], values[Height]);
}

void PlayGeometry::load()
{
    // setRect marks the fields unsaved and matchPreset clears that, so the fields count as saved
    // after loading.
    setRect(stored());
    matchPreset();
}

bool PlayGeometry::save()
{
    // Checked before opening the file, so an invalid field never leads to a partial write.
    if (!valid())
        return false;
    IniFile ini;
    ini.setPath(controlFile_);
    for (Field f : {Height, Width, Top, Left})
        ini.writeString(kSection, kKeys[f], texts_[f]);
    matchPreset();
    return true;
}

void PlayGeometry::matchPreset()
{
    setUnsaved(false);
    // A size field that is not a number becomes -1 and so never matches a preset size.
    const QSize size(number(texts_[Width]).value_or(-1), number(texts_[Height]).value_or(-1));
    if (size == kPresetSizes[P2560x1440])
        return;
    // The first preset from 1024*768 to 4096*2160 whose size matches wins; 2560*1440 is never
    // selected here.
    for (int p = P1024x768; p <= P4096x2160; ++p) {
        if (size == kPresetSizes[p]) {
            setPreset(p);
            return;
        }
    }
    setPreset(Custom);
}

void PlayGeometry::setTexts(const std::array<QString, 4>& texts)
{
    // Unchanged texts cause no reparse and no signal; setPreset and setUnsaved likewise emit only
    // on a real change.
    if (texts == texts_)
        return;
    texts_ = texts;
    rect_ = rectOf(texts);
    emit fieldsChanged();
}

void PlayGeometry::setPreset(int preset)
{
    if (preset == preset_)
        return;
    preset_ = preset;
    emit presetChanged(preset);
}

void PlayGeometry::setUnsaved(bool unsaved)
{
    if (unsaved == unsaved_)
        return;
    unsaved_ = unsaved;
    emit unsavedChanged(unsaved);
}

} // namespace tov
