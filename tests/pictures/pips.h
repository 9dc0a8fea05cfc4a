#ifndef PIPS_H
#define PIPS_H

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>

// The pips of the face for each value: centres in pixels of the plain face, from its
// top-left pixel.
inline QList<QPoint> pipCentres(int value) {
    switch (value) {
    case 1:
        return {{25, 21}};
    case 2:
        return {{10, 9}, {42, 35}};
    case 3:
        return {{9, 8}, {25, 21}, {42, 34}};
    case 4:
        return {{10, 9}, {41, 9}, {10, 36}, {42, 35}};
    case 5:
        return {{9, 8}, {41, 8}, {25, 21}, {9, 35}, {42, 34}};
    case 6:
        return {{10, 9}, {10, 23}, {10, 36}, {41, 9}, {42, 21}, {42, 35}};
    }
    return {};
}

// An area of pixels joined side by side: the sum of its pixels' weights, and the weighted
// mean of the pixels' middles.
struct WeightedArea {
    double weight = 0;
    QPointF centre;
};

// The areas of the image whose pixels `weight` (a function of the pixel's colour) gives more
// than 0, in the order of their first pixel, row by row.
template <typename Weight> QList<WeightedArea> weightedAreas(const QImage& image, Weight weight) {
    QList<WeightedArea> areas;
    QList<bool> seen(qsizetype(image.width()) * image.height(), false);
    const auto at = [&](QPoint p) { return qsizetype(p.y()) * image.width() + p.x(); };
    const auto unseen = [&](QPoint p) {
        return image.rect().contains(p) && !seen[at(p)] && weight(image.pixel(p)) > 0;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!unseen({x, y})) {
                continue;
            }
            WeightedArea area;
            QList<QPoint> todo{{x, y}};
            seen[at({x, y})] = true;
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                const double w = weight(image.pixel(p));
                area.weight += w;
                area.centre += w * (QPointF(p) + QPointF(0.5, 0.5));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    if (unseen(p + step)) {
                        seen[at(p + step)] = true;
                        todo.append(p + step);
                    }
                }
            }
            area.centre /= area.weight;
            areas.append(area);
        }
    }
    return areas;
}

#endif
