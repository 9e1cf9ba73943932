/*
 * A test fixture that gives each test a temporary data folder and an AdvertisingStore over the
 * advertising file in that folder. The helpers write raw bytes, code page 936 text with CR LF line
 * ends, one-pixel pictures and small media files, and they read files back. The store's five
 * callbacks are scripted: messages are recorded, file choices are served in order from
 * chosenFiles, and hide and preview-stop calls are counted.
 */
#pragma once

#include "advertising/advertising_file.h"
#include "advertising/advertising_store.h"
#include "tests/advertising/one_pixel_bmp.h"
#include "tests/qt_printers.h"
#include "tests/store/code_page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::test {

// A data folder with an advertising file written as the old program wrote it (code page 936,
// CR LF), and the window's store over it with scripted operator answers.
class AdvertisingFolder : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // An ASSERT here only returns from this helper. The test goes on after a failed write, so any
    // later check on the file fails instead.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The UTF-8 text stored in code page 936 with CR LF line ends.
    void putText(const QString& name, const char* utf8) const
    {
        QByteArray bytes = stored(utf8);
        // Line ends are turned into LF before they become CR LF, so text that already has CR LF
        // does not end up with CR CR LF.
        bytes.replace("\r\n", "\n").replace("\n", "\r\n");
        put(name, bytes);
    }
    QString picture(const QString& name) const
    {
        put(name, onePixelBmp());
        return path(name);
    }
    QString media(const QString& name) const
    {
        put(name, "sound");
        return path(name);
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as empty. A missing file and an empty one look the
        // same here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString adFile() const { return path(advertising_file::kFileName); }

    // Members are built in the order they are declared. dir must come before store, because
    // store's initializer calls adFile(), which needs the temporary folder.
    QTemporaryDir dir;
    QStringList messages;
    QList<QStringList> chosenFiles;
    int hidden = 0;
    int previewStops = 0;
    AdvertisingStore store{adFile(),
                           {[this](const QString& text) { messages << text; },
                            [this](const QString&, const QString&) {
                                // Each call takes the next scripted list and returns an empty
                                // result once the script runs out. The single-file callback below
                                // keeps only the first path of that list.
                                return chosenFiles.isEmpty() ? QStringList() : chosenFiles.takeFirst();
                            },
                            [this](const QString&, const QString&) {
                                return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst().value(0);
                            },
                            [this] { ++hidden; },
                            [this] { ++previewStops; }}};
};

} // namespace tov::test
