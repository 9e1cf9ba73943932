#include "station/status_line.h"

#include "platform/trace.h"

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

} // namespace tov
