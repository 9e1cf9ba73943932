#pragma once

#include <QString>

// The file choosers' filters, as Qt filter strings. Each has the entries the operator has
// always seen; a chooser opens on the second one when there is one.
namespace tov::filters {

// "All Files", then every media type together, then one entry per type.
QString media();
// The same for the video types.
QString video();
QString pictures(); // *.bmp and *.jpg
QString rtf();

// "Name|p1;p2|…" as Qt's "Name (p1 p2);;…". A name's own "(…)" gives way to its patterns.
QString qtFilter(const QString& pipeFilter);

} // namespace tov::filters
