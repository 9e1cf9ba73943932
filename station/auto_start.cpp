/*
 * Keeps the station's auto-start entry through SystemServices. setOn writes the program path or
 * removes the entry and reports what the system then holds. migrateOldEntry swaps an old entry for
 * the current one once the operator agrees, and noteForeignPath logs a stored path that differs.
 */
#include "station/auto_start.h"

#include "platform/dialogs.h"
#include "platform/system_services.h"
#include "station/message_log.h"

namespace tov {

using platform::SystemServices;

AutoStart::AutoStart(SystemServices& system, platform::Dialogs& dialogs, MessageLog& log)
    : system_(system), dialogs_(dialogs), log_(log)
{
}

void AutoStart::migrateOldEntry()
{
    // With no old entry there is nothing to migrate and no question is asked.
    if (system_.autoStartValue(SystemServices::kOldAutoStartEntry).isEmpty())
        return;
    if (!dialogs_.ask(QStringLiteral("自动启动路径提示"),
                      QStringLiteral("发现旧自动启动路径，是否更新为") + system_.programPath()))
        return;
    system_.removeAutoStartValue(SystemServices::kOldAutoStartEntry);
    setOn(true);
    log_.append(log_.stamped(QStringLiteral("自动启动路径已更新")));
}

void AutoStart::noteForeignPath()
{
    const QString stored = system_.autoStartValue(SystemServices::kAutoStartEntry).trimmed();
    // Both paths are compared trimmed; an empty entry is not logged.
    if (!stored.isEmpty() && stored != system_.programPath().trimmed())
        log_.append(log_.stamped(stored + QStringLiteral("为原启动路径，可在选项设置中更改")));
}

bool AutoStart::isOn() const { return !system_.autoStartValue(SystemServices::kAutoStartEntry).isEmpty(); }

void AutoStart::setOn(bool on)
{
    if (on)
        system_.setAutoStartValue(SystemServices::kAutoStartEntry, system_.programPath());
    else
        system_.removeAutoStartValue(SystemServices::kAutoStartEntry);
    emit changed(isOn());
}

} // namespace tov
