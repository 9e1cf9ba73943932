#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tov {

// Mono 16-bit PCM as the synthesiser makes it.
struct Pcm {
    std::vector<qint16> samples;
    int rate = 0;
};

// Writes pcm as it is (mono) to a 16-bit PCM WAVE file; "" on success, else the error text.
QString writeMonoWave(const QString& path, const Pcm& pcm);

// The speech file format: pcm resampled to 16 kHz, the same sound on both channels, 16-bit
// PCM WAVE; "" on success, else the error text.
QString writeSpeechWave(const QString& path, const Pcm& pcm);

constexpr int kSpeechWaveRate = 16000;

// The 44-byte header of a mono 16-bit PCM WAVE stream whose length is not known yet: its
// sizes say "as long as the data goes on".
QByteArray streamingWaveHeader(int rate);

} // namespace tov
