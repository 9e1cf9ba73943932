#pragma once

#include <QByteArray>

// The C library's converter, independent of the store's own codec, tells what the old program
// writes.
namespace tov::test {

// The bytes the old program stores for the UTF-8 text: code page 936, or GB18030 when the
// text has characters outside it.
QByteArray stored(const char* utf8);

} // namespace tov::test
