#ifndef PIPCENTRES_H
#define PIPCENTRES_H

#include <QList>
#include <QPoint>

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

#endif
