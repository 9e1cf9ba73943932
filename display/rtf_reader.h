#pragma once

#include "display/rtf_document.h"

#include <QByteArray>
#include <QString>

namespace tov {

// Reads the rich-text files an operator picks for the up-moving text. Only what the station
// shows is kept: paragraphs, bold, italic, underline, size, colour. Bytes written as \'hh
// are code page 936; \uN is Unicode. Any input gives a document: what cannot be understood
// is left out.
class RtfReader {
public:
    static RtfDocument parse(const QByteArray& rtf);
    // An empty document when the file cannot be read.
    static RtfDocument readFile(const QString& path);
};

} // namespace tov
