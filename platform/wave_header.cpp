/*
 * Works out how long a RIFF/WAVE file plays by walking its chunks. After the 12-byte "RIFF…WAVE"
 * header, each chunk header gives a four-byte id and a little-endian size. The "fmt " chunk
 * supplies the byte rate, and the first "data" chunk supplies the length as bytes × 1000 / byte
 * rate. A data chunk before any format, or no data chunk at all, gives no length.
 */
#include "platform/wave_header.h"

#include <QFile>
#include <QtEndian>

namespace tov::platform {

namespace {

struct ChunkHeader {
    QByteArray id;
    quint32 size = 0;
};

std::optional<ChunkHeader> readChunkHeader(QFile& f)
{
    const QByteArray bytes = f.read(8);
    if (bytes.size() != 8)
        return std::nullopt;
    return ChunkHeader{bytes.left(4), qFromLittleEndian<quint32>(bytes.constData() + 4)};
}

} // namespace

std::optional<qint64> waveLengthMs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray riff = f.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;

    quint32 bytesPerSecond = 0;
    while (const auto chunk = readChunkHeader(f)) {
        const qint64 body = f.pos();
        if (chunk->id == "fmt ") {
            // The byte rate follows the format tag (2 bytes), channel count (2) and sample rate
            // (4), at offset 8 of the body.
            const QByteArray fmt = f.read(12);
            if (fmt.size() != 12)
                return std::nullopt;
            bytesPerSecond = qFromLittleEndian<quint32>(fmt.constData() + 8);
        } else if (chunk->id == "data") {
            if (bytesPerSecond == 0)
                return std::nullopt;
            // For example, a data chunk claiming 64000 bytes with only 32000 left and a byte rate
            // of 64000 gives 32000 × 1000 / 64000 = 500 ms.
            const qint64 present = std::min<qint64>(chunk->size, f.size() - body);
            return present * 1000 / bytesPerSecond;
        }
        // Chunks are padded to an even length.
        if (!f.seek(body + chunk->size + (chunk->size & 1)))
            return std::nullopt;
    }
    // The chunks ran out, or fewer than 8 bytes remained, before any data chunk.
    return std::nullopt;
}

} // namespace tov::platform
