#include "label.h"

#include <QPainter>

#include <cmath>

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

// Breaks the caption into lines of the given width; whether they fit the label:
// every line within that width, and each but the first within its height.
bool layOut(QTextLayout& layout, qreal width, int height) {
    bool fits = true;
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, top});
        fits =
            fits && line.naturalTextWidth() <= width && (top == 0 || top + line.height() <= height);
        top += line.height();
    }
    layout.endLayout();
    return fits;
}

void wrapAtWords(QTextLayout& layout, const QLabel& label) {
    QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
}

} // namespace

namespace {

// The widest layout of the caption in this font that fits, to a hundredth of a pixel, as a
// scale of the label's width: 1 when the caption fits as it is, nothing when it cannot fit.
std::optional<qreal> fittingScale(const QLabel& label, const QFont& font) {
    QTextLayout layout(label.text(), font, &label);
    wrapAtWords(layout, label);
    const qreal width = label.width();
    const int height = label.height();
    if (layOut(layout, width, height)) {
        return 1.0;
    }
    if (!layOut(layout, width / Label::narrowest, height)) {
        return std::nullopt;
    }
    qreal tooNarrow = width;
    qreal fits = width / Label::narrowest;
    while (fits - tooNarrow > 0.01) {
        const qreal middle = (tooNarrow + fits) / 2;
        (layOut(layout, middle, height) ? fits : tooNarrow) = middle;
    }
    return width / fits;
}

} // namespace

const Label::Fit& Label::fit() const {
    const auto isNow = [this](const std::optional<Fit>& fit) {
        return fit && fit->caption == text() && fit->size == size() && fit->font == font() &&
               fit->alignment == alignment();
    };
    if (isNow(m_fits[1])) {
        std::swap(m_fits[0], m_fits[1]);
    }
    if (!isNow(m_fits[0])) {
        QFont drawn = font();
        std::optional<qreal> scale = fittingScale(*this, drawn);
        for (int pixels = QFontInfo(drawn).pixelSize() - 1;
             !scale && pixels >= Label::smallestPixels; --pixels) {
            drawn.setPixelSize(pixels);
            scale = fittingScale(*this, drawn);
        }
        if (!scale) {
            drawn = font();
        }
        auto layout = std::make_shared<QTextLayout>(text(), drawn, this);
        layout->setCacheEnabled(true); // its glyphs kept for drawing, not shaped again each time
        wrapAtWords(*layout, *this);
        layOut(*layout, width() / scale.value_or(1.0), height());
        m_fits[1] = std::move(m_fits[0]);
        m_fits[0] =
            Fit{text(), size(), font(), alignment(), scale.value_or(1.0), std::move(layout)};
    }
    return *m_fits[0];
}

void Label::paintEvent(QPaintEvent*) {
    const Fit& fitted = fit();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.scale(fitted.scale, 1);
    fitted.layout->draw(&painter, {0, 0});
}
