#pragma once

#include "display/up_move_measure.h"

#include <QTextDocument>
#include <QWidget>

namespace tov {

// The up-moving text box: draws the document from a vertical offset in pixels on a
// see-through background. It also measures, with a twin document 30 pixels wider, where the
// text ends.
class UpMoveBox final : public QWidget, public UpMoveMeasure {
    Q_OBJECT
public:
    static constexpr int kTwinExtraWidth = 30;

    explicit UpMoveBox(QWidget* parent = nullptr);

    void setDocument(const RtfDocument& document);
    void scrollTo(int offset);
    int offset() const { return offset_; }

    int boxHeight() const override { return height(); }
    int scrollEnd(const RtfDocument& padded) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextDocument document_;
    int offset_ = 0;
};

} // namespace tov
