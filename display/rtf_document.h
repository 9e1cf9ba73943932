#pragma once

#include <QList>
#include <QString>

namespace tov {

// A rich-text document as the station shows it: paragraphs of runs that share one look.
struct RtfRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 12;
    int color = -1; // packed red + 256 × green + 65536 × blue; −1 is the default colour
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    QList<RtfRun> runs;
    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
    QList<RtfParagraph> paragraphs;

    // The text with one "\n" between paragraphs.
    QString plainText() const;
    // Characters of plainText(), line breaks included.
    qsizetype characterCount() const { return plainText().size(); }
    bool operator==(const RtfDocument&) const = default;
};

} // namespace tov
