#ifndef TESTING_H
#define TESTING_H

#include "game.h"
#include "scriptedgenerator.h"
#include "window.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTest>

template <typename T = QWidget> T* find(Window& window, const char* name, int index = -1) {
    return qobject_cast<T*>(window.control(name, index));
}

inline QImage picture(QWidget* widget) {
    return widget->grab().toImage();
}

#endif
