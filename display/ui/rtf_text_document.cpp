/*
 * Converts the reader's paragraphs and runs into a QTextDocument, mapping each run's style to a
 * character format.
 */
#include "display/ui/rtf_text_document.h"

#include "display/rtf_document.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>

namespace tov {
namespace {

QTextCharFormat formatOf(const RtfRun& run)
{
    QTextCharFormat format;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setFontPointSize(run.pointSize);
    // A negative color keeps the default foreground; otherwise the low byte is red, the next
    // green, the third blue, so 0x0000FF gives pure red.
    if (run.color >= 0)
        format.setForeground(QColor(run.color & 0xFF, (run.color >> 8) & 0xFF, (run.color >> 16) & 0xFF));
    return format;
}

} // namespace

void fillTextDocument(QTextDocument& target, const RtfDocument& source)
{
    target.clear();
    QTextCursor cursor(&target);
    bool first = true;
    for (const RtfParagraph& paragraph : source.paragraphs) {
        // A cleared document already holds one empty block, so the first paragraph writes into it
        // and only later ones open a new block.
        if (!first)
            cursor.insertBlock();
        first = false;
        for (const RtfRun& run : paragraph.runs)
            cursor.insertText(run.text, formatOf(run));
    }
}

} // namespace tov
