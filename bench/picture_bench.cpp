// Slideshow switches of large JPEGs through the playback window's picture view: time per
// switch against decoding at full size and scaling afterwards, and the resident memory as the
// switches go on. Usage: picture_bench [switches] [pictures]
#include "media/ui/picture_decoder.h"
#include "media/ui/picture_view.h"
#include "timing.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Resident set size in kB from the VmRSS line, or -1 when the status file cannot be read or lacks
// that line.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Each picture is 4000 × 3000. Its gradient hue moves 37 degrees per picture, running to the
// opposite hue at darker value. White diagonals every 40 rows, 75 in all, give the JPEG detail at
// quality 85.
QStringList makePictures(const QTemporaryDir& dir, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, QColor::fromHsv((i * 37) % 360, 200, 250));
        g.setColorAt(1, QColor::fromHsv((i * 37 + 180) % 360, 200, 80));
        p.fillRect(image.rect(), g);
        p.setPen(Qt::white);
        for (int line = 0; line < 3000; line += 40)
            p.drawLine(0, line, 4000, 3000 - line);
        p.end();
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(i));
        image.save(path, "JPG", 85);
        paths << path;
    }
    return paths;
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Defaults: 10,000 switches over 20 pictures.
    const int switches = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int count = argc > 2 ? std::atoi(argv[2]) : 20;
    QTemporaryDir dir;
    const QStringList pictures = makePictures(dir, count);
    const QSize area(1920, 1080);

    // Each total covers one pass over all pictures, so dividing by count gives milliseconds per
    // picture. A printed ratio above 1 means the fitted decode was faster.
    const double fullMs = timedMs([&] {
        for (const QString& path : pictures)
            QImage(path).scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }) / count;
    const double fittedMs = timedMs([&] {
        for (const QString& path : pictures)
            tov::decodeFitted(path, area);
    }) / count;
    std::printf("decode one 4000x3000 JPEG for a 1920x1080 area: full size then scaled %.1f ms, "
                "fitted decode %.1f ms (ratio %.2f)\n",
                fullMs, fittedMs, fullMs / fittedMs);

    tov::PictureView view;
    view.resize(area);
    view.show();
    const long before = residentKb();
    std::printf("switches  resident KB\n%8d  %ld\n", 0, before);
    long peak = before;
    double uiBlockedMs = 0;
    const double totalMs = timedMs([&] {
        for (int i = 1; i <= switches; ++i) {
            // Index i mod count starts at picture 1 and reaches picture 0 at i = count. With more
            // than one picture, each switch changes the picture.
            const QString& path = pictures[i % count];
            // Only the setPicture call counts as user-interface time. The wait that follows, up to
            // 10 s, lasts until the view reports this path as shown, and qWait(0) then handles
            // pending events.
            uiBlockedMs += timedMs([&] { view.setPicture(path); });
            QTest::qWaitFor([&] { return view.shown() == path; }, 10000);
            QTest::qWait(0);
            // Memory is sampled every 1,000 switches and after the last one, so the peak is the
            // largest of these samples.
            if (i % 1000 == 0 || i == switches) {
                const long now = residentKb();
                peak = std::max(peak, now);
                std::printf("%8d  %ld\n", i, now);
                std::fflush(stdout);
            }
        }
    });
    std::printf("%d switches in %.1f s (%.1f ms each); the user-interface thread spent %.3f ms per switch; "
                "resident memory before the switches %ld KB, peak %ld KB\n",
                switches, totalMs / 1000, totalMs / switches, uiBlockedMs / switches, before, peak);
    return 0;
}
