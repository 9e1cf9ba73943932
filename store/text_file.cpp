#include "store/text_file.h"

#include "store/gb18030.h"

#include <QFile>
#include <QSaveFile>

namespace tov {

QString readGb18030Text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return gb18030::decode(file.readAll());
}

bool writeGb18030Text(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = gb18030::encode(text);
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace tov
