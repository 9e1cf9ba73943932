#include "speech/imported_text.h"

#include "speech/speech_task_store.h"
#include "store/text_file.h"

#include <QFileInfo>

namespace tov {

QString readImportedText(const QString& path)
{
    QString text = readGb18030Text(path, SpeechTaskStore::kMaxTextBytes);
    // GB18030's own byte order mark decodes to the mark character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString importedTitle(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - 4);
}

} // namespace tov
