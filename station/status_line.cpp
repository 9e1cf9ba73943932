#include "station/status_line.h"

#include "platform/trace.h"

#include <QStringList>

namespace tov {

void StatusLine::set(const QString& field, const QString& text)
{
    // The ticks write the same texts every second: only a change is news.
    const auto it = texts_.constFind(field);
    if (it != texts_.constEnd() && it.value() == text)
        return;
    texts_[field] = text;
    trace_.recordSimple(QStringLiteral("status"), {{"field", field}, {"text", text}});
    emit changed(field, text);
}

QString StatusLine::summary() const
{
    QStringList parts;
    for (const QString* field : {&kCaption, &kMedia, &kSpeech, &kWorkingHours, &kShutdown}) {
        const QString part = text(*field).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("  "));
}

} // namespace tov
