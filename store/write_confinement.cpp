#include "store/write_confinement.h"

#include "store/memory_writes.h"
#include "store/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace tov {
namespace {

struct Confinement {
    QMutex mutex;
    QString root; // absolute and clean; empty while nothing is confined
};

Confinement& confinement()
{
    static Confinement c;
    return c;
}

QString confinedRoot()
{
    QMutexLocker lock(&confinement().mutex);
    return confinement().root;
}

bool isWithin(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// Where a write to path lands once every link on the way is followed; empty when that
// cannot be told (a missing folder, a loop of links): such a write fails by itself.
QString landingPlace(const QString& path)
{
    QString place = QFileInfo(path).absoluteFilePath();
    constexpr int kMaxLinks = 40; // as the kernel gives up
    for (int hop = 0; QFileInfo(place).isSymLink(); ++hop) {
        if (hop == kMaxLinks)
            return {};
        place = QFileInfo(place).symLinkTarget();
    }
    const QFileInfo file(place);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + file.fileName();
}

} // namespace

WritesConfined::WritesConfined(const QString& root)
{
    QMutexLocker lock(&confinement().mutex);
    previous_ = confinement().root;
    confinement().root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
}

WritesConfined::~WritesConfined()
{
    QMutexLocker lock(&confinement().mutex);
    confinement().root = previous_;
}

namespace detail {

bool leadsOutOfFolder(const QString& path)
{
    const QString root = confinedRoot();
    if (root.isEmpty())
        return false;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString named = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!isWithin(named, root) && !isWithin(named, realRoot))
        return false;
    const QString landing = landingPlace(path);
    return !landing.isEmpty() && !isWithin(landing, realRoot);
}

void holdBack(const QString& path, const QByteArray& bytes)
{
    holdInMemory(path, bytes);
    reportFileFault(path, FileRead::LinkedOutside);
}

} // namespace detail
} // namespace tov
