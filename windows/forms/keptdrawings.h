#ifndef KEPTDRAWINGS_H
#define KEPTDRAWINGS_H

#include <QPainter>
#include <QPixmap>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>

// Drawings of controls drawn the same again and again, kept by what they look like, to be
// copied rather than drawn afresh. A look is kept once it has been drawn twice, so that what is
// drawn once or twice in all holds no picture; only the few looks drawn most recently are.
template <typename Look> class KeptDrawings {
  public:
    explicit KeptDrawings(std::size_t kept) : m_kept(kept) {}

    // Notes that `look` is drawn once more and gives its drawing, of `size` at the pixel ratio
    // `ratio`: the one kept, or one that `draw(QPainter&)` makes now; none where the look is
    // drawn for the first time. The look drawn least recently is forgotten to make room.
    template <typename Draw>
    const QPixmap* remember(const Look& look, const QSize& size, qreal ratio, Draw draw) {
        const auto alike = std::find_if(m_drawings.begin(), m_drawings.end(),
                                        [&look](const Kept& kept) { return kept.look == look; });
        if (alike == m_drawings.end()) {
            m_drawings.push_back({look, QPixmap()});
            if (m_drawings.size() > m_kept) {
                m_drawings.pop_front();
            }
            return nullptr;
        }
        m_drawings.splice(m_drawings.end(), m_drawings, alike);
        if (alike->drawing.isNull()) {
            alike->drawing = QPixmap(size * ratio);
            alike->drawing.setDevicePixelRatio(ratio);
            QPainter painter(&alike->drawing);
            draw(painter);
        }
        return &alike->drawing;
    }

  private:
    struct Kept {
        Look look;
        QPixmap drawing; // none until the look is drawn a second time
    };

    std::list<Kept> m_drawings; // the one drawn most recently last
    std::size_t m_kept;
};

// Whether a picture of `rect` drawn beforehand, at the painter's pixel ratio, is copied by this
// painter pixel for pixel: onto whole device pixels, unscaled, unblended.
inline bool copiesPixelForPixel(const QPainter& painter, const QRect& rect) {
    const auto whole = [](qreal pixels) { return pixels == std::round(pixels); };
    const QTransform& place = painter.deviceTransform();
    const qreal ratio = painter.device()->devicePixelRatio();
    const QPointF corner = place.map(QPointF(rect.topLeft()));
    return place.type() <= QTransform::TxScale && place.m11() == ratio && place.m22() == ratio &&
           whole(corner.x()) && whole(corner.y()) && whole(rect.width() * ratio) &&
           whole(rect.height() * ratio) && painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

#endif
