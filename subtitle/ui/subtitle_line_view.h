#pragma once

#include "subtitle/subtitle_measure.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tov {

class SubtitleScheduler;
class SubtitleStore;

// The subtitle line: one line of text on a see-through background, as wide as its text.
class SubtitleLineWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SubtitleLineWidget(QWidget* parent = nullptr);
    void setLook(const QString& text, const QFont& font, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
};

// The band behind the line: a rectangle in the band colour, or nothing when see-through.
class SubtitleBandWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SubtitleBandWidget(QWidget* parent = nullptr);
    void setLook(bool opaque, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool opaque_ = false;
    QColor color_;
};

// Draws what the subtitle scheduler reports, and measures the line with the font's real
// metrics. Its two widgets go onto the overlay window, the band beneath the line.
class SubtitleLineView final : public QObject, public SubtitleMeasure {
    Q_OBJECT
public:
    // Takes over the scheduler's measuring.
    SubtitleLineView(SubtitleScheduler& scheduler, SubtitleStore& store, QObject* parent = nullptr);
    ~SubtitleLineView() override;

    SubtitleBandWidget* band() const { return band_; }
    SubtitleLineWidget* line() const { return line_; }

    int textWidth(const QString& text, const platform::StoredFont& font) override;
    int lineHeight(const platform::StoredFont& font) override;

private:
    void showLine();
    void showBand();

    SubtitleScheduler& scheduler_;
    SubtitleStore& store_;
    QPointer<SubtitleBandWidget> band_;
    QPointer<SubtitleLineWidget> line_;
};

} // namespace tov
