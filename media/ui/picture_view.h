#pragma once

#include <QImage>
#include <QThreadPool>
#include <QWidget>

namespace tov {

// A picture drawn whole and centred on black, its aspect ratio kept. The file is decoded on a
// worker thread at the size the view needs, so a switch never stalls the user-interface
// thread; the picture before stays until the new one is ready, and stays for good when the
// new file cannot be read.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);
    ~PictureView() override;

    // "" clears the view.
    void setPicture(const QString& path);
    const QString& requested() const { return path_; }
    bool hasPicture() const { return !image_.isNull(); }
    // The file of the picture on screen.
    const QString& shown() const { return shown_; }
    // The decoded picture: the view's size, or smaller to keep the ratio.
    QSize pictureSize() const { return image_.size(); }

signals:
    // A decoded picture is on screen (false: the file could not be read).
    void pictureReady(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void decode();
    void takeDecoded(quint64 generation, const QImage& image, const QString& path);

    QThreadPool decoder_; // one worker; waited for before the view goes
    QString path_;
    quint64 generation_ = 0;
    QImage image_;
    QString shown_;
};

} // namespace tov
