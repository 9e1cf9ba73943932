#pragma once

#include <QString>

#include <vector>

// The loudness of each channel of a sound file, as root mean square of samples in -1…1.
struct WavLevels {
    int channels = 0; // 0 when the file cannot be read
    double seconds = 0;
    std::vector<double> rms;
};

// Over the whole file, or over its last lastSeconds when above 0.
WavLevels readWavLevels(const QString& path, double lastSeconds = 0);
