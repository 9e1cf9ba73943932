/*
 * Builds the advertising parts from the station's shared services: the preview player, the store
 * with its operator callbacks, the slideshow and the playback. Members are initialised in
 * declaration order. The preview player therefore exists before the store's callback takes its
 * pointer, and the store and slideshow exist before playback takes references to them.
 */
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

// An empty function falls back to Qt's global generator, whose generateDouble gives values in [0,
// 1), as Uses requires.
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
            {.message = [&dialogs = u.platform.dialogs, &flag = u.dialogFlag](
                            const QString& text) { flag.whileOpen([&] { dialogs.message(kMessageTitle, text); }); },
             .chooseFiles =
                 [&dialogs = u.platform.dialogs, &flag = u.dialogFlag](const QString& title, const QString& filter) {
                     return flag.whileOpen([&] { return dialogs.openFiles(title, filter, QString()); });
                 },
             .chooseFile =
                 [&dialogs = u.platform.dialogs, &flag = u.dialogFlag](const QString& title, const QString& filter) {
                     return flag.whileOpen([&] { return dialogs.openFile(title, filter, QString()); });
                 },
             .hideWindow = [&windows = u.windows] { windows.setVisible(AdvertisingStore::kWindow, false); },
             .stopPreviewPlayer = [player = previewPlayer.get()] { player->stop(); }}),
      slideshow(u.platform.clock, u.platform.trace, store, orSystemRandom(u.random)),
      playback({.clock = u.platform.clock,
                .trace = u.platform.trace,
                .dialogs = u.platform.dialogs,
                .options = u.options,
                .queue = u.queue,
                .mainVolume = u.mainVolume,
                .player = u.mainPlayer,
                .status = u.status,
                .windows = u.windows,
                .display = u.display,
                .speech = u.speech,
                .store = store,
                .slideshow = slideshow,
                .running = u.running,
                .schedule = u.schedule,
                .ask = u.ask,
                .random = orSystemRandom(u.random)})
{
}

} // namespace tov
