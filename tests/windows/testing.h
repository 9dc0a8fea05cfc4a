#ifndef TESTING_H
#define TESTING_H

#include "window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <optional>

template <typename T = QWidget> T* find(Window& window, const char* name, int index = -1) {
    return qobject_cast<T*>(window.control(name, index));
}

// The window built from `definition` that is still open, shown or hidden, or none: a window the
// player closed is gone once the event loop has deleted it, as is done here first.
inline Window* existingWindow(const WindowDefinition& definition) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [&definition](QWidget* w) {
        return qobject_cast<Window*>(w) != nullptr && w->objectName() == definition.name;
    });
    return found != windows.end() ? static_cast<Window*>(*found) : nullptr;
}

// Clicks the button of the window built from `window`; whether that window was on screen to be
// clicked.
[[nodiscard]] inline bool click(const WindowDefinition& window, const char* button) {
    Window* shown = existingWindow(window);
    if (shown == nullptr || !shown->isVisible()) {
        qWarning("%s is not on screen", button);
        return false;
    }
    QTest::mouseClick(shown->control(button), Qt::LeftButton);
    return true;
}

inline QImage picture(QWidget* widget) {
    return widget->grab().toImage();
}

// Where two pictures of the same size first differ, said in words; empty where they do not.
inline QString firstDifference(const QImage& ours, const QImage& expected) {
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("device pixel (%1, %2) is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(ours.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
            }
        }
    }
    return {};
}

// How much text colour a picture holds, in pixels fully covered by it.
inline double ink(const QImage& image, QColor background, QColor text) {
    const double r = text.redF() - background.redF();
    const double g = text.greenF() - background.greenF();
    const double b = text.blueF() - background.blueF();
    const double length = r * r + g * g + b * b;
    double total = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double cover =
                ((c.redF() - background.redF()) * r + (c.greenF() - background.greenF()) * g +
                 (c.blueF() - background.blueF()) * b) /
                length;
            total += std::clamp(cover, 0.0, 1.0);
        }
    }
    return total;
}

// The ink of the label's caption written out on one line, with nothing cut off, in this
// font and at this horizontal scale.
inline double inkOfWholeCaption(const QLabel& label, const QFont& font, double narrowing) {
    const QColor background = label.palette().color(QPalette::Window);
    const QColor text = label.palette().color(QPalette::WindowText);
    const QFontMetricsF metrics(font);
    QImage image(static_cast<int>(metrics.horizontalAdvance(label.text())) + 20,
                 static_cast<int>(metrics.height()) + 20, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(text);
    painter.scale(narrowing, 1);
    painter.drawText(QPointF(10, 10 + metrics.ascent()), label.text());
    painter.end();
    return ink(image, background, text);
}

// The font and horizontal scale a label's caption is drawn in, as its painting shows them.
struct DrawnCaption {
    QFont font;
    qreal narrowing = 1;
};

// A device that draws nothing and notes the font and the horizontal scale of the first text
// drawn on it.
class CaptionRecorder : public QPaintDevice, private QPaintEngine {
  public:
    explicit CaptionRecorder(const QWidget& widget)
        : QPaintEngine(QPaintEngine::AllFeatures), m_widget(widget) {}
    std::optional<DrawnCaption> drawn;

    QPaintEngine* paintEngine() const override { return const_cast<CaptionRecorder*>(this); }

  protected:
    int metric(PaintDeviceMetric which) const override {
        switch (which) {
        case PdmWidth:
            return m_widget.width();
        case PdmHeight:
            return m_widget.height();
        case PdmWidthMM:
            return m_widget.widthMM();
        case PdmHeightMM:
            return m_widget.heightMM();
        case PdmNumColors:
            return m_widget.colorCount();
        case PdmDepth:
            return m_widget.depth();
        case PdmDpiX:
            return m_widget.logicalDpiX();
        case PdmDpiY:
            return m_widget.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget.physicalDpiY();
        case PdmDevicePixelRatio:
            return static_cast<int>(m_widget.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(m_widget.devicePixelRatio() * devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(which);
        }
    }

  private:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & QPaintEngine::DirtyTransform) {
            m_transform = changed.transform();
        }
    }
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        if (!drawn) {
            drawn = DrawnCaption{item.font(), m_transform.m11()};
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    const QWidget& m_widget;
    QTransform m_transform;
};

// How the label draws its caption now; nothing where it draws no text.
inline std::optional<DrawnCaption> drawnCaption(QLabel& label) {
    CaptionRecorder recorder(label);
    label.render(&recorder);
    if (!recorder.drawn) {
        qWarning("%s draws no text", qPrintable(label.objectName()));
    }
    return recorder.drawn;
}

// The widest line of the label's caption broken at words into lines of this width, in this
// font, as the font's own metrics measure it.
inline qreal widestLine(const QLabel& label, const QFont& font, qreal width) {
    QTextLayout layout(label.text(), font, &label);
    QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

// Whether the label shows all of its caption's ink, drawn in this font and at this scale.
inline bool showsWholeCaption(QLabel& label, const QFont& font, double narrowing) {
    const double drawn = ink(picture(&label), label.palette().color(QPalette::Window),
                             label.palette().color(QPalette::WindowText));
    const double whole = inkOfWholeCaption(label, font, narrowing);
    if (drawn > 0.97 * whole && drawn < 1.03 * whole) {
        return true;
    }
    qWarning("%s draws %.0f of the %.0f pixels of ink in its whole caption",
             qPrintable(label.objectName()), drawn, whole);
    return false;
}

#endif
