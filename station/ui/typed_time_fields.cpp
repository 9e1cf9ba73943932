#include "station/ui/typed_time_fields.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

namespace tov {
namespace {

// Watches the text line of one field.
class SectionOnClick final : public QObject {
public:
    explicit SectionOnClick(QDateTimeEdit* field) : QObject(field), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* line = static_cast<QLineEdit*>(watched);
        // A selection dragged by the operator stays as it is.
        if (event->type() == QEvent::MouseButtonRelease && !line->hasSelectedText())
            field_->setSelectedSection(field_->currentSection());
        return false;
    }

private:
    QDateTimeEdit* field_;
};

} // namespace

void takeTypedDigits(QWidget* window)
{
    // A dialog inside a window already seen keeps its one watcher per field.
    static constexpr char kWatched[] = "sectionOnClick";
    for (QDateTimeEdit* field : window->findChildren<QDateTimeEdit*>()) {
        auto* line = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (!line || field->property(kWatched).toBool())
            continue;
        field->setProperty(kWatched, true);
        line->installEventFilter(new SectionOnClick(field));
    }
}

} // namespace tov
