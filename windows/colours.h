#ifndef COLOURS_H
#define COLOURS_H

#include "definition.h"

#include <QColor>
#include <QPalette>

// The colour a stored value stands for under the given palette: a system
// colour role resolved against it, or the plain colour itself.
QColor resolveColour(Colour value, const QPalette& palette);

bool isSystemRole(Colour value);

#endif
