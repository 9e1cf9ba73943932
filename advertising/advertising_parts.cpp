#include "advertising/advertising_parts.h"

#include "advertising/advertising_file.h"
#include "platform/platform.h"
#include "station/dialog_flag.h"
#include "station/program_info.h"
#include "station/window_states.h"
#include "store/data_folder.h"

#include <QRandomGenerator>

namespace tov {
namespace {

std::function<double()> orSystemRandom(std::function<double()> random)
{
    if (random)
        return random;
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

} // namespace

AdvertisingParts::AdvertisingParts(const Uses& u)
    : previewPlayer(u.platform.players.createPlayer(kPreviewPlayer, nullptr)),
      store(u.folder.file(advertising_file::kFileName),
            {[&dialogs = u.platform.dialogs, &flag = u.dialogFlag](const QString& text) {
                 flag.whileOpen([&] { dialogs.message(kMessageTitle, text); });
             },
             [&dialogs = u.platform.dialogs, &flag = u.dialogFlag](const QString& title, const QString& filter) {
                 return flag.whileOpen([&] { return dialogs.openFiles(title, filter, QString()); });
             },
             [&dialogs = u.platform.dialogs, &flag = u.dialogFlag](const QString& title, const QString& filter) {
                 return flag.whileOpen([&] { return dialogs.openFile(title, filter, QString()); });
             },
             [&windows = u.windows] { windows.setVisible(AdvertisingStore::kWindow, false); },
             [player = previewPlayer.get()] { player->stop(); }}),
      slideshow(u.platform.clock, u.platform.trace, store, orSystemRandom(u.random)),
      playback({u.platform.clock, u.platform.trace, u.platform.dialogs, u.options, u.queue, u.mainVolume, u.mainPlayer,
                u.status, u.windows, u.display, u.speech, store, slideshow, u.running, u.schedule, u.ask,
                orSystemRandom(u.random)})
{
}

} // namespace tov
