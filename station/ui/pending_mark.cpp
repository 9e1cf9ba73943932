#include "station/ui/pending_mark.h"

#include <QStyle>
#include <QWidget>

namespace tov {

void markPending(QWidget* button, bool pending)
{
    button->setProperty(look::kPending, pending);
    // The style sheet keeps the rules it matched until the button is styled afresh.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace tov
