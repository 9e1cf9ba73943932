#pragma once

#include "platform/loudness.h"

#include <QHash>

namespace tov::testing {

// Loudness as a meter would have found it, for the files a test names; any other file is not
// measured yet. Remembers what it was asked to measure ahead.
class KnownLevels final : public platform::LoudnessLevels {
public:
    std::optional<platform::LoudnessLevel> levelOf(const QString& path) override
    {
        const auto found = levels.constFind(path);
        return found == levels.cend() ? std::nullopt : std::optional(*found);
    }
    void measureAhead(const QStringList& paths) override { ahead += paths; }

    QHash<QString, platform::LoudnessLevel> levels;
    QStringList ahead;
};

} // namespace tov::testing
