#pragma once

#include <QString>

namespace tov::advertising_filters {

// Qt filter strings of the advertising window's choosers; each opens on its second entry.
QString pictures();
QString media(); // all files, the media types together, then one entry per type
QString video(); // as media(), without the types that hold only sound
QString rtf();

} // namespace tov::advertising_filters
