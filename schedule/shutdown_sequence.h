#pragma once

#include "station/seams.h"

#include <functional>

namespace tov {
namespace platform {
class SystemServices;
class Trace;
} // namespace platform

// runclscpt: the computer powers off in a minute unless the operator answers no.
class ShutdownSequence final : public ShutdownSeam {
public:
    static constexpr int kDelaySeconds = 60;
    static inline const QString kTitle = QStringLiteral("关机提示");
    static inline const QString kQuestion = QStringLiteral("“是”表示要关机，“否”表示不要关机");

    using Ask = std::function<bool(const QString& title, const QString& text)>;

    ShutdownSequence(platform::SystemServices& system, platform::Trace& trace, Ask ask)
        : system_(system), trace_(trace), ask_(std::move(ask))
    {
    }

    void runShutdownSequence() override;

private:
    void record(const char* action);

    platform::SystemServices& system_;
    platform::Trace& trace_;
    Ask ask_;
};

} // namespace tov
