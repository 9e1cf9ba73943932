#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The station's files are code page 936 text. GB18030 is byte-identical to it for every
// GBK character and keeps every other character as a 4-byte sequence instead of losing it;
// only the euro sign differs, which code page 936 writes as the single byte 0x80.
namespace tov::gb18030 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// The longest start of text whose encoding fits in maxBytes, never splitting a character.
QStringView leftBytes(QStringView text, qsizetype maxBytes);

} // namespace tov::gb18030
