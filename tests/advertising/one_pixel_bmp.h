#pragma once

#include <QByteArray>

namespace tov::test {

// The smallest real BMP picture: 1×1 pixel, 24 bits, blue.
inline QByteArray onePixelBmp()
{
    return QByteArray::fromHex("424d3a000000000000003600000028000000010000000100000001001800000000000400000013"
                               "0b0000130b00000000000000000000ff000000");
}

} // namespace tov::test
