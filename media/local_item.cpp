#include "media/local_item.h"

#include <QFile>
#include <QUrl>

#include <sys/stat.h>

namespace tov {
namespace {

// mpv reads "scheme://…" as a stream; a plain path, or a file URL, is a local file.
QString localPath(const QString& url)
{
    if (url.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return QUrl(url).toLocalFile();
    return url.contains(QLatin1String("://")) ? QString() : url;
}

} // namespace

bool isUnplayableLocalItem(const QString& url)
{
    const QString path = localPath(url);
    struct stat st;
    // stat, unlike open, does not wait for a FIFO's writer. A missing file is mpv's to report.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return !S_ISREG(st.st_mode);
}

} // namespace tov
