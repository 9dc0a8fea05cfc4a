#include "picturebox.h"

#include "earlywork.h"
#include "keptdrawings.h"

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int bandRows = 32; // device pixels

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

QPixmap loadPicture(const QString& file, EarlyWork* early) {
    return QPixmap::fromImage(takePicture(early, file));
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

void PictureBox::setPictureFile(const QString& file, const QString& text, EarlyWork* early) {
    setPicture(loadPicture(file, early), text);
    m_file = file;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const QPixmap* drawn = drawnAlike(painter)) {
        painter.drawPixmap(0, 0, *drawn);
    } else {
        drawWhole(painter);
    }
}

namespace {

// What a box with a picture held in memory looks like: nothing else changes how it is drawn.
struct BoxLook {
    qint64 picture;
    QSize size;
    qreal ratio;
    QRgb dark;
    QRgb light;
    QRgb background;
    bool operator==(const BoxLook&) const = default;
};

} // namespace

// The face boxes show one face after another: each look is kept once drawn twice, and copied
// from then on where it lands pixel for pixel.
const QPixmap* PictureBox::drawnAlike(QPainter& painter) {
    if (m_picture.isNull() || !m_file.isEmpty() || !copiesPixelForPixel(painter, rect())) {
        return nullptr;
    }
    const qreal ratio = painter.device()->devicePixelRatio();
    const BoxLook look{m_picture.cacheKey(),
                       size(),
                       ratio,
                       palette().dark().color().rgba(),
                       palette().light().color().rgba(),
                       m_inside->palette().color(QPalette::Window).rgba()};
    // Enough for a box showing one face after another.
    static KeptDrawings<BoxLook> drawn(12);
    return drawn.remember(look, size(), ratio, [this](QPainter& drawing) { drawWhole(drawing); });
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

// Drawn pixel for pixel, in bands of a few rows: under a clip of more than one rectangle (a
// label placed on the picture), Qt hands a larger drawing to a pool of threads, which would
// stay on, holding memory, for a picture that never changes.
void PictureBox::drawPicture(QPainter& painter, const QRect& inside, qreal screenRatio) {
    const QPixmap shown = picture();
    if (!m_file.isEmpty()) {
        m_picture = QPixmap();
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.devicePixelRatio() != screenRatio);
    // Qt 6.4 shares out to its thread pool the rows of an image drawn taller than 96 device
    // pixels, and waits for ever for a pool thread that cannot start (under a tight process
    // limit); drawn through bands of fewer rows, the picture stays on this thread, and no
    // pool of threads is started for a picture that never changes.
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
