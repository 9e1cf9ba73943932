/*
 * Holds the advertising window's settings and editing state, and loads and saves them through
 * advertising_file. Every edit goes through edited, which marks the settings modified and emits
 * changed. stateChanged reports the modified, save-enabled, playing and extras-locked flags.
 * Dialogs, hiding the window and stopping the preview player all go through the Operator
 * callbacks, so the store opens no window itself.
 */
#include "advertising/advertising_store.h"

#include "advertising/advertising_file.h"
#include "advertising/chooser_filters.h"
#include "advertising/path_check.h"
#include "station/list_moves.h"
#include "store/data_folder.h"
#include "store/media_path.h"

#include <QFileInfo>

namespace tov {
namespace {
const QString kManyFiles = QStringLiteral("打开多个文件");
const QString kOneFile = QStringLiteral("打开文件");

bool outside(const QString& text, int low, int high)
{
    // Example: "" and "70" are outside 5 to 60, while "  30x" reads 30 and is inside.
    const int value = leadingNumber(text);
    return text.trimmed().isEmpty() || value < low || value > high;
}
} // namespace

AdvertisingStore::AdvertisingStore(QString file, Operator op, QObject* parent)
    : QObject(parent), file_(std::move(file)), operator_(std::move(op))
{
}

void AdvertisingStore::load()
{
    advertising_file::read(file_, settings_);
    emit changed();
}

bool AdvertisingStore::save()
{
    // A bad switch time or volume is reset to its default and shown, the operator is told, and
    // nothing is written; the operator must save again.
    if (outside(settings_.switchSeconds, 5, 60)) {
        settings_.switchSeconds = QStringLiteral("10");
        emit changed();
        operator_.message(kSwitchTimeWrong);
        return false;
    }
    if (outside(settings_.volume, 0, 100)) {
        settings_.volume = QStringLiteral("50");
        emit changed();
        operator_.message(kVolumeWrong);
        return false;
    }
    operator_.stopPreviewPlayer();
    // modified is cleared and the window hidden whether or not the write succeeds; only the
    // message and the return value tell the two cases apart.
    setModified(false);
    // The music list goes through the same path filter as the pictures before it is written.
    checkMusicPaths();
    const bool written = advertising_file::write(file_, settings_);
    if (!written)
        operator_.message(kWriteFailed);
    operator_.hideWindow();
    return written;
}

void AdvertisingStore::add(List list, const QStringList& added)
{
    // An empty selection, such as from a cancelled dialog, adds nothing and leaves modified as it
    // was.
    if (added.isEmpty())
        return;
    entries(list) += added;
    edited();
}

void AdvertisingStore::remove(List list, int index)
{
    QStringList& all = entries(list);
    // An out-of-range index does nothing and marks nothing as modified.
    if (index < 0 || index >= all.size())
        return;
    all.removeAt(index);
    edited();
}

void AdvertisingStore::clear(List list)
{
    entries(list).clear();
    edited();
}

int AdvertisingStore::moveUp(List list, int index)
{
    // The list helpers return the new index. An unchanged index means nothing moved, as when the
    // first entry moves up, and then nothing is marked modified.
    const int moved = tov::moveUp(entries(list), index);
    if (moved != index)
        edited();
    return moved;
}

int AdvertisingStore::moveDown(List list, int index)
{
    const int moved = tov::moveDown(entries(list), index);
    if (moved != index)
        edited();
    return moved;
}

int AdvertisingStore::moveToTop(List list, int index)
{
    const int moved = tov::moveToTop(entries(list), index);
    if (moved != index)
        edited();
    return moved;
}

void AdvertisingStore::setPictureMode(int mode) { settings_.pictureMode = mode; edited(); }
void AdvertisingStore::setMusicMode(int mode) { settings_.musicMode = mode; edited(); }
void AdvertisingStore::setSwitchSeconds(const QString& text) { settings_.switchSeconds = text; edited(); }
void AdvertisingStore::setVolume(const QString& text) { settings_.volume = text; edited(); }
void AdvertisingStore::setInsertMinutes(const QString& text) { settings_.insertMinutes = text; edited(); }
void AdvertisingStore::setUpMoveSpeed(const QString& text) { settings_.upMoveSpeed = text; edited(); }
void AdvertisingStore::setUpMoveRuns(const QString& text) { settings_.upMoveRuns = text; edited(); }
void AdvertisingStore::setInsertVideoPath(const QString& path) { settings_.insertVideoPath = path; edited(); }
void AdvertisingStore::setUpMovePath(const QString& path) { settings_.upMovePath = path; edited(); }

void AdvertisingStore::choosePictures() { add(Pictures, operator_.chooseFiles(kManyFiles, advertising_filters::pictures())); }
void AdvertisingStore::chooseMusic() { add(Music, operator_.chooseFiles(kManyFiles, advertising_filters::media())); }

void AdvertisingStore::chooseInsertVideo()
{
    const QString path = operator_.chooseFile(kOneFile, advertising_filters::video());
    if (!path.isEmpty())
        setInsertVideoPath(path);
}

void AdvertisingStore::chooseUpMoveText()
{
    const QString path = operator_.chooseFile(kOneFile, advertising_filters::rtf());
    if (!path.isEmpty())
        setUpMovePath(path);
}

void AdvertisingStore::replacePictures(const QStringList& pictures)
{
    // Emits changed without calling edited, so replacing the pictures for playback does not mark
    // the settings modified.
    settings_.pictures = pictures;
    emit changed();
}

void AdvertisingStore::checkMusicPaths()
{
    settings_.music = keepExistingEntries(settings_.music, folder());
    emit changed();
}

void AdvertisingStore::checkPicturePaths()
{
    settings_.pictures = keepExistingEntries(settings_.pictures, folder());
    emit changed();
}

// The file lies in the data folder.
DataFolder AdvertisingStore::folder() const { return DataFolder(QFileInfo(file_).absolutePath()); }

// Entries are resolved against the file's folder in the same way as checkMusicPaths and
// checkPicturePaths.
QString AdvertisingStore::fileToOpen(const QString& entry) const { return mediaFile(folder(), entry); }

void AdvertisingStore::setSaveEnabled(bool enabled)
{
    saveEnabled_ = enabled;
    emit stateChanged();
}

void AdvertisingStore::enterPlayingState()
{
    // Playing clears modified and turns saving off; extrasLocked_ is left as it is, and only
    // enterEditingState clears it.
    modified_ = false;
    saveEnabled_ = false;
    playing_ = true;
    emit stateChanged();
}

void AdvertisingStore::enterEditingState()
{
    modified_ = false;
    saveEnabled_ = true;
    playing_ = false;
    extrasLocked_ = false;
    emit stateChanged();
}

void AdvertisingStore::lockExtras()
{
    saveEnabled_ = false;
    extrasLocked_ = true;
    emit stateChanged();
}

// An empty path counts as missing without touching the file system.
bool AdvertisingStore::pathMissing(const QString& path) { return path.isEmpty() || !QFileInfo::exists(path); }

void AdvertisingStore::edited()
{
    setModified(true);
    emit changed();
}

void AdvertisingStore::setModified(bool modified)
{
    modified_ = modified;
    emit stateChanged();
}

} // namespace tov
