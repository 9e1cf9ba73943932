#include "platform/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tov::platform {

QFont toQFont(const StoredFont& font)
{
    QFont qfont(font.name);
    // QFont rejects sizes of zero and below with a warning; such a size keeps the default.
    if (font.size > 0)
        qfont.setPointSizeF(font.size);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeout);
    return qfont;
}

StoredFont toStoredFont(const QFont& font, int color)
{
    return {font.family(), font.pointSizeF(), font.bold(), font.italic(), font.underline(), font.strikeOut(),
            color};
}

QColor toQColor(int color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

int toStoredColor(const QColor& color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }

QString initialFilter(const QString& filter)
{
    return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts).value(1);
}

void QtDialogs::message(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent_);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtDialogs::ask(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QStringList QtDialogs::openFiles(const QString& title, const QString& filter, const QString& folder)
{
    QString selected = initialFilter(filter);
    return QFileDialog::getOpenFileNames(parent_, title, folder, filter, &selected);
}

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& folder)
{
    QString selected = initialFilter(filter);
    return QFileDialog::getOpenFileName(parent_, title, folder, filter, &selected);
}

QString QtDialogs::saveFile(const QString& title, const QString& filter, const QString& folder)
{
    QString selected = initialFilter(filter);
    return QFileDialog::getSaveFileName(parent_, title, folder, filter, &selected);
}

QString QtDialogs::chooseFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent_, title, folder);
}

std::optional<StoredFont> QtDialogs::chooseFont(const StoredFont& initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(initial), parent_);
    if (!ok)
        return std::nullopt;
    return toStoredFont(chosen, initial.color);
}

std::optional<int> QtDialogs::chooseColor(int initial)
{
    const QColor chosen = QColorDialog::getColor(toQColor(initial), parent_);
    if (!chosen.isValid())
        return std::nullopt;
    return toStoredColor(chosen);
}

} // namespace tov::platform
