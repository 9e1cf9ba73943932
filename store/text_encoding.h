#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tov {

// The station writes GB18030 but reads what editors save: UTF-8 or UTF-16 with a byte order
// mark, and UTF-8 without one when the bytes are valid UTF-8 and hold a character of three
// bytes or more, as Chinese does (GBK text of any length almost never is).
QString decodeStationText(QByteArrayView bytes);
// Whether the bytes can be text at all: no text but UTF-16 (which needs its byte order mark
// here) holds a NUL byte, and binary data or UTF-16 without the mark nearly always does.
bool isText(QByteArrayView bytes);
// The same text as GB18030 bytes; GB18030 input comes back unchanged.
QByteArray asGb18030(const QByteArray& bytes);

} // namespace tov
