/*
 * Shows the station's message boxes and choosers as modal Qt dialogs over the parent set on
 * QtDialogs, and converts stored fonts and colours to Qt's types and back. Message boxes are
 * raised and activated once their own event loop runs, so they sit above every window. The file
 * choosers share one helper that widens the dialog, sizes its columns and opens on the filter's
 * second entry. Each chooser returns an empty result or nullopt when the operator cancels.
 */
#include "platform/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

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
    // The colour is not part of QFont, so the caller's stored colour is passed back unchanged.
    return {font.family(), font.pointSizeF(), font.bold(), font.italic(), font.underline(), font.strikeOut(),
            color};
}

// The stored colour holds red in the low byte, green in the next and blue in the third; bits above
// these are ignored.
QColor toQColor(int color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// The inverse of toQColor: red 255 and blue 255 give 255 + 65536 * 255.
int toStoredColor(const QColor& color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }

QString initialFilter(const QString& filter)
{
    // Empty pieces are dropped before indexing: "Media (*.mp3);;All (*)" gives "All (*)", and a
    // filter with one entry gives "" from value(1).
    return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts).value(1);
}

namespace {

// What the station says or asks opens over every window, the playback window's included, and
// takes the keyboard: an operator at the station must see it and be able to answer.
void execOnTop(QMessageBox& box)
{
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The queued call runs only after exec has started its loop and shown the box; raising before
    // exec would act on a window not yet visible.
    QMetaObject::invokeMethod(
        &box,
        [&box] {
            box.raise();
            box.activateWindow();
        },
        Qt::QueuedConnection);
    box.exec();
}

} // namespace

void QtDialogs::message(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent_);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    execOnTop(box);
}

void QtDialogs::notice(const QString& title, const QString& text, int closeAfterMs)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent_);
    // The box has one accept button, so the operator can close it before the timer does.
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The timer is bound to the box, so it is dropped when the box is destroyed first; done(0)
    // ends exec early.
    QTimer::singleShot(closeAfterMs, &box, [&box] { box.done(0); });
    // A zero-delay timer runs inside exec's loop, once the box is on screen, as the queued call in
    // execOnTop does.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    box.exec();
}

bool QtDialogs::ask(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    // Enter answers yes, and Escape answers no.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    execOnTop(box);
    // Any way of closing other than the yes button returns false.
    return box.clickedButton() == yes;
}

namespace {

// Qt's own file dialog shows long media names cut and the filters with every pattern spelled
// out; this one is wide, names stretch and the other columns fit their contents, and a filter
// shows by its name alone.
QStringList chooseFiles(QWidget* parent, QFileDialog::FileMode mode, const QString& title, const QString& filter,
                        const QString& folder)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(mode);
    // Only the save chooser uses AnyFile, so it alone gets a save dialog; the other modes open
    // existing files.
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // With the filter details hidden, each filter shows only its name, without the pattern list.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.selectNameFilter(initialFilter(filter));
    dialog.resize(900, 540);
    // If the dialog has no tree view, the columns keep their default sizing.
    if (auto* view = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Column 0 holds the names, so it takes the spare width while the other columns fit their
        // contents.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QStringList QtDialogs::openFiles(const QString& title, const QString& filter, const QString& folder)
{
    return chooseFiles(parent_, QFileDialog::ExistingFiles, title, filter, folder);
}

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& folder)
{
    return chooseFiles(parent_, QFileDialog::ExistingFile, title, filter, folder).value(0);
}

QString QtDialogs::saveFile(const QString& title, const QString& filter, const QString& folder)
{
    return chooseFiles(parent_, QFileDialog::AnyFile, title, filter, folder).value(0);
}

QString QtDialogs::chooseFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent_, title, folder);
}

std::optional<StoredFont> QtDialogs::chooseFont(const StoredFont& initial)
{
    bool ok = false;
    // ok stays false when the operator cancels, and the returned font is then ignored.
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(initial), parent_);
    if (!ok)
        return std::nullopt;
    return toStoredFont(chosen, initial.color);
}

std::optional<int> QtDialogs::chooseColor(int initial)
{
    const QColor chosen = QColorDialog::getColor(toQColor(initial), parent_);
    // getColor returns an invalid colour on cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return toStoredColor(chosen);
}

} // namespace tov::platform
