#pragma once

#include <QString>

// Small media made for this run in a temporary folder: every tone is a 440 Hz sine of 2 s.
struct MediaFiles {
    QString problem; // why the files could not be made; empty when they are all there
    QString stereoWav;
    QString monoWav;
    QString video;       // a moving test picture with a stereo tone
    QString randomBytes; // named like a song, but noise
    QString missing;
};

const MediaFiles& mediaFiles();
