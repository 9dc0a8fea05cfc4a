#ifndef PICTUREBOX_H
#define PICTUREBOX_H

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The file of the picture at `path` to show: where any screen is denser than 96 dots per
// inch, its double-resolution variant `<name>@2x.<ext>` if there is one.
QString pictureFile(const QString& path);

// The picture at `path`, read by the decoder that its suffix names. Qt's own image readers
// otherwise first load every image plugin to ask it, for a PNG or BMP file.
QImage readPicture(const QString& path);

// The picture in `file`, one that pictureFile() names; either variant keeps the plain picture's
// size in device-independent pixels.
QPixmap loadPicture(const QString& file);

// A box with a sunken 2-pixel border showing its picture at natural size from
// the top-left corner of its inside, cut off there and never scaled (a double-resolution
// picture is drawn smoothly at its plain size where the screen's scale is neither 1 nor 2).
// Controls placed in the box live in inside().
class PictureBox : public QFrame {
    Q_OBJECT
  public:
    static constexpr int border = 2;

    PictureBox(QWidget* parent, const QRect& place, bool autoSize);

    QWidget* inside() const { return m_inside; }
    // The picture it shows: as given, or decoded afresh from its file.
    QPixmap picture() const;
    const QString& pictureText() const { return m_pictureText; }
    // An auto-sized box takes the picture's size plus its border; given no
    // picture it goes back to the size it was built with.
    void setPicture(const QPixmap& picture, const QString& text);
    // Shows the picture in `file`, as loadPicture() reads it. Once drawn, its pixels are not
    // kept: the picture never changes, and is decoded afresh from its file when drawn again
    // (bench/footprint.sh: kept, the photographs would put the start window at 1.24 times the
    // one-label window's memory, every window opened at 1.85). A box never drawn, as the hidden
    // face sources, keeps its picture, which the boxes it is copied to share.
    void setPictureFile(const QString& file, const QString& text);
    void copyPictureOf(const PictureBox& other);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Draws the border, the background and the picture.
    void drawWhole(QPainter& painter);
    // Draws the picture from the inside's top-left corner, cut off at its edges.
    void drawPicture(QPainter& painter, const QRect& inside, qreal screenRatio);

    QWidget* m_inside;
    QPixmap m_picture;
    QString m_file;
    QString m_pictureText;
    bool m_autoSize;
    QSize m_builtSize;
};

#endif
