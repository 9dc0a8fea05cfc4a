#ifndef TESTING_H
#define TESTING_H

#include "window.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

template <typename T = QWidget> T* find(Window& window, const char* name, int index = -1) {
    return qobject_cast<T*>(window.control(name, index));
}

inline QImage picture(QWidget* widget) {
    return widget->grab().toImage();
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

#endif
