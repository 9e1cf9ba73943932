#include "schedule/shutdown_sequence.h"

#include "platform/system_services.h"
#include "platform/trace.h"

namespace tov {

// A refused command is not reported: the question still lets the operator see what was meant.
void ShutdownSequence::runShutdownSequence()
{
    system_.startShutdown(kDelaySeconds);
    record("start");
    if (ask_(kTitle, kQuestion))
        return;
    system_.cancelShutdown();
    record("cancel");
}

void ShutdownSequence::record(const char* action)
{
    trace_.record(QStringLiteral("shutdown"), {{"action", QString::fromLatin1(action)}});
}

} // namespace tov
