#pragma once

class QTextDocument;

namespace tov {

struct RtfDocument;

// Lays the reader's document into a QTextDocument, one block per paragraph.
void fillTextDocument(QTextDocument& target, const RtfDocument& source);

} // namespace tov
