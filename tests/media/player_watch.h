/*
 * Records what a player reports, through Qt connections: every play state in order, how many
 * openings started, how many errors came, and the duration seen at the first Playing. Tests poll
 * these fields with QTest::qWaitFor.
 */
#pragma once

#include "platform/media_player.h"

#include <QList>
#include <QTest>

// What a player told, in order.
struct PlayerWatch {
    QList<int> states;
    int openings = 0;
    int errors = 0;
    double durationWhenPlaying = -1;

    explicit PlayerWatch(tov::platform::MediaPlayer& player)
    {
        using tov::platform::MediaPlayer;
        // The player is the context object, so these connections end when the player is destroyed.
        QObject::connect(&player, &MediaPlayer::playStateChanged, &player, [this, &player](int state) {
            states << state;
            // Only the first Playing records a duration. -1 means no Playing has been seen yet.
            if (state == MediaPlayer::Playing && durationWhenPlaying < 0)
                durationWhenPlaying = player.duration();
        });
        QObject::connect(&player, &MediaPlayer::openStateChanged, &player, [this](int state) {
            if (state == MediaPlayer::kMediaOpening)
                ++openings;
        });
        QObject::connect(&player, &MediaPlayer::mediaError, &player, [this] { ++errors; });
    }

    bool waitForState(int state) const
    {
        // Only the latest state counts, and the call returns false after kPatienceMs.
        return QTest::qWaitFor([&] { return !states.isEmpty() && states.last() == state; }, kPatienceMs);
    }
    bool waitForError() const { return QTest::qWaitFor([&] { return errors > 0; }, kPatienceMs); }

    // Generous: a slow machine only waits longer, it does not fail.
    static constexpr int kPatienceMs = 10000;
};
