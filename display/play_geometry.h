#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <array>

namespace tov {

// The playback window's rectangle as the operator edits it: the four fields txtPlayLeft,
// txtPlayTop, txtPlayWidth, txtPlayHeight (texts, since the operator may type anything),
// the size preset OptSizeSet and whether the fields hold changes not yet saved (the Save
// button is red then). Stored in section 播放窗口尺寸 of the options file.
class PlayGeometry : public QObject {
    Q_OBJECT
public:
    enum Field { Left, Top, Width, Height };
    enum Preset { Custom = 0, P1024x768, P1440x900, P1920x1200, P4096x2160, P2560x1440 };
    static inline const QString kSection = QStringLiteral("播放窗口尺寸");
    static constexpr int kInitialPreset = P2560x1440;

    explicit PlayGeometry(QString controlFile, QObject* parent = nullptr);

    // The captions of OptSizeSet, by preset number.
    static const std::array<QString, 6>& presetNames();

    QString text(Field field) const { return texts_[field]; }
    // The operator typed into a field.
    void edit(Field field, const QString& text);
    // The station writes all four fields (a display detection); not yet saved.
    void setRect(const QRect& rect);
    int preset() const { return preset_; }
    // The operator chose a preset: 1 to 5 fill the size fields, 0 leaves them.
    void choosePreset(int preset);
    bool unsaved() const { return unsaved_; }
    void markUnsaved();
    // The window was dragged to topLeft by hand: recorded when both coordinates differ from
    // the position fields.
    void recordHandMove(const QPoint& topLeft);

    // All four fields hold numbers.
    bool valid() const;
    // The fields as a rectangle; a field that is not a number counts as 0.
    QRect rect() const { return rect_; }

    // Reads the stored rectangle into the fields (a missing key keeps the field's initial
    // text) and matches the preset; the fields count as saved.
    void load();
    // Writes the four fields as typed, then matches the preset. False when a field is not
    // a number: nothing is written then.
    bool save();
    // The stored rectangle, as load() would show it.
    QRect stored() const;
    // Clears the red state; selects the preset the size fields hold (2560*1440 keeps the
    // current choice, any size without a preset selects the custom one).
    void matchPreset();

signals:
    // Any field text changed, by the operator or by the station.
    void fieldsChanged();
    void presetChanged(int preset);
    void unsavedChanged(bool unsaved);

private:
    void setTexts(const std::array<QString, 4>& texts);
    void setPreset(int preset);
    void setUnsaved(bool unsaved);

    QString controlFile_;
    std::array<QString, 4> texts_;
    QRect rect_; // texts_ read as numbers: asked for every second, parsed only when they change
    int preset_ = kInitialPreset;
    bool unsaved_ = false;
};

} // namespace tov
