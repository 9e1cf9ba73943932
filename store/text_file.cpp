#include "store/text_file.h"

#include "store/atomic_save.h"
#include "store/gb18030.h"

#include <QFile>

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
    return detail::saveAtomically(path, gb18030::encode(text));
}

} // namespace tov
