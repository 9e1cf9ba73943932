/*
 * Builds the row a frameless window shows in place of a frame. It holds the bold title enlarged by
 * pointsLarger, a stretch, an optional extra control, then the minimise and hide buttons wired to
 * the window. The caller places the row in the window's layout.
 */
#include "station/ui/title_bar.h"

#include "station/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tov {
QWidget* titleBar(QWidget* window, const TitleBar& bar)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = named(new QLabel(bar.title), bar.titleName);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + bar.pointsLarger);
    font.setBold(true);
    title->setFont(font);
    // Both buttons keep their older object names from bar.
    auto* minimise = namedButton(bar.minimiseName, QStringLiteral("—"), QStringLiteral("最小化"));
    auto* hide = namedButton(bar.hideName, QStringLiteral("×"), QStringLiteral("隐藏"));
    QObject::connect(minimise, &QPushButton::clicked, window, &QWidget::showMinimized);
    // The window is the connection's context, so clicks stop reaching bar.hide once the window is
    // deleted.
    QObject::connect(hide, &QPushButton::clicked, window, bar.hide);
    layout->addWidget(title);
    layout->addStretch(1);
    if (bar.beforeButtons)
        layout->addWidget(bar.beforeButtons);
    layout->addWidget(minimise);
    layout->addWidget(hide);
    return row;
}

} // namespace tov
