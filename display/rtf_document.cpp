/*
 * Joins each paragraph's run texts and puts one "\n" between paragraphs; no paragraphs give an
 * empty string, and two empty ones give "\n".
 */
#include "display/rtf_document.h"

#include <QStringList>

namespace tov {

QString RtfDocument::plainText() const
{
    QStringList lines;
    lines.reserve(paragraphs.size());
    for (const RtfParagraph& paragraph : paragraphs) {
        QString line;
        for (const RtfRun& run : paragraph.runs)
            line += run.text;
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace tov
