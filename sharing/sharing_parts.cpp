#include "sharing/sharing_parts.h"

#include "platform/platform.h"
#include "sharing/ignore_list.h"
#include "station/message_log.h"
#include "store/data_folder.h"
#include "store/memory_writes.h"

namespace tov {

SharingParts::SharingParts(const Uses& uses)
    : watch(uses.folder.root(), uses.platform.clock, uses.log), folder_(uses.folder), log_(uses.log),
      shared_(uses.shared)
{
}

void SharingParts::load()
{
    if (!shared_)
        return;
    if (!ignore_list::update(folder_.root()))
        log_.append(log_.stamped(QStringLiteral("无法写入同步文件夹的忽略列表") + ignore_list::kFileName));
    // A simulated run plays the folder as it found it, in far less time than a sync takes.
    if (!writesKeptInMemory())
        watch.start();
}

} // namespace tov
