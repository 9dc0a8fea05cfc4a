#include "picturebox.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace {

constexpr int bandRows = 32; // device pixels

// Whether a picture of `rect` drawn beforehand, at the painter's pixel ratio, is copied by this
// painter pixel for pixel: onto whole device pixels, unscaled, unblended.
bool copiesPixelForPixel(const QPainter& painter, const QRect& rect) {
    const auto whole = [](qreal pixels) { return pixels == std::round(pixels); };
    const QTransform& place = painter.deviceTransform();
    const qreal ratio = painter.device()->devicePixelRatio();
    const QPointF corner = place.map(QPointF(rect.topLeft()));
    return place.type() <= QTransform::TxScale && place.m11() == ratio && place.m22() == ratio &&
           whole(corner.x()) && whole(corner.y()) && whole(rect.width() * ratio) &&
           whole(rect.height() * ratio) && painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Where the controls placed in a picture box lie, and whose palette gives the background of
// the box's inside. The box draws everything under them; the inside draws nothing itself, and
// stays hidden, out of the drawing, until a control is placed in it.
class PictureInside : public QWidget {
  public:
    explicit PictureInside(PictureBox* box) : QWidget(box) { hide(); }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ChildAdded &&
            static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
            show();
        } else if (event->type() == QEvent::PaletteChange) {
            parentWidget()->update();
        }
        return QWidget::event(event);
    }
};

} // namespace

QString pictureFile(const QString& path) {
    if (qGuiApp->devicePixelRatio() > 1) {
        const qsizetype dot = path.lastIndexOf(u'.');
        QString sharp = path;
        sharp.insert(dot < 0 ? path.size() : dot, QStringLiteral("@2x"));
        if (QFile::exists(sharp)) {
            return sharp; // read as device pixel ratio 2 from its name
        }
    }
    return path;
}

QImage readPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap loadPicture(const QString& file) {
    return QPixmap::fromImage(readPicture(file));
}

PictureBox::PictureBox(QWidget* parent, const QRect& place, bool autoSize)
    : QFrame(parent), m_inside(new PictureInside(this)), m_autoSize(autoSize),
      m_builtSize(place.size()) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(border);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(place);
    m_inside->setGeometry(contentsRect());
}

QPixmap PictureBox::picture() const {
    return m_picture.isNull() && !m_file.isEmpty() ? loadPicture(m_file) : m_picture;
}

void PictureBox::setPicture(const QPixmap& picture, const QString& text) {
    m_file.clear();
    m_picture = picture;
    m_pictureText = text;
    if (m_autoSize) {
        resize(picture.isNull()
                   ? m_builtSize
                   : picture.deviceIndependentSize().toSize() + QSize(2 * border, 2 * border));
        m_inside->setGeometry(contentsRect());
    }
    QAccessibleEvent renamed(this, QAccessible::NameChanged); // its name tells what it shows
    QAccessible::updateAccessibility(&renamed);
    update(contentsRect());
}

void PictureBox::setPictureFile(const QString& file, const QString& text) {
    setPicture(loadPicture(file), text);
    m_file = file;
}

// The face boxes show one face after another: each look is drawn once, kept in Qt's pixmap
// cache, and copied from then on where it lands pixel for pixel. A picture from a file is shown
// by one box alone and is not kept (see drawPicture()).
void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull() || !m_file.isEmpty() || !copiesPixelForPixel(painter, rect())) {
        drawWhole(painter);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatio();
    const QString look = QStringLiteral("PictureBox %1 %2x%3 %4 %5 %6 %7")
                             .arg(m_picture.cacheKey())
                             .arg(width())
                             .arg(height())
                             .arg(ratio)
                             .arg(palette().dark().color().rgba())
                             .arg(palette().light().color().rgba())
                             .arg(m_inside->palette().color(QPalette::Window).rgba());
    QPixmap drawn;
    if (!QPixmapCache::find(look, &drawn)) {
        drawn = QPixmap(size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        QPainter drawing(&drawn);
        drawWhole(drawing);
        drawing.end();
        QPixmapCache::insert(look, drawn);
    }
    painter.drawPixmap(0, 0, drawn);
}

// The border is Qt's own sunken panel, which from Qt 6.8 on leaves the last column or row of
// device pixels to what lies under the box where its size in device pixels is not whole.
void PictureBox::drawWhole(QPainter& painter) {
    drawFrame(&painter);
    const QRect inside = contentsRect();
    painter.fillRect(inside, m_inside->palette().color(QPalette::Window));
    painter.translate(inside.topLeft());
    drawPicture(painter, QRect(QPoint(0, 0), inside.size()), devicePixelRatioF());
}

// Drawn pixel for pixel, in bands of a few rows: Qt 6.4 shares out to its thread pool the rows of
// a picture drawn taller than 96 device pixels under a clip of more than one rectangle (a label
// placed on the picture), and under a tight process limit waits for ever for a pool thread that
// cannot start (see readFontsMeanwhile() in application.cpp). Drawn through bands of fewer rows,
// the picture stays on this thread.
void PictureBox::drawPicture(QPainter& painter, const QRect& inside, qreal screenRatio) {
    const QPixmap shown = picture();
    if (!m_file.isEmpty()) {
        m_picture = QPixmap();
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.devicePixelRatio() != screenRatio);
    const QSizeF size = shown.deviceIndependentSize();
    const qreal band = bandRows / screenRatio;
    for (qreal top = 0; top < size.height(); top += band) {
        painter.setClipRect(QRectF(0, top, size.width(), band).intersected(inside));
        painter.drawPixmap(0, 0, shown);
    }
}

// A box that shows the other's picture already has nothing to change.
void PictureBox::copyPictureOf(const PictureBox& other) {
    if (m_picture.cacheKey() != other.picture().cacheKey() ||
        m_pictureText != other.pictureText()) {
        setPicture(other.picture(), other.pictureText());
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    m_inside->setGeometry(contentsRect());
    QFrame::resizeEvent(event);
}
