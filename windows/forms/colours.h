#ifndef COLOURS_H
#define COLOURS_H

#include "definition.h"

#include <QColor>
#include <QPalette>

// What a control of a kind shows where its definition leaves a colour out.
inline constexpr Colour fieldBackground = windowBackground;
inline constexpr Colour fieldText = windowText;
inline constexpr Colour pictureBackground = buttonFace;

constexpr Colour orDefault(Colour value, Colour kindValue) {
    return value == kindDefault ? kindValue : value;
}

// The colour a stored value stands for under the given palette: a system
// colour role resolved against it, or the plain colour itself.
QColor resolveColour(Colour value, const QPalette& palette);

// The WCAG 2 contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// What marks the keyboard focus on a background: the highlight where it stands
// out from the background by 3:1, otherwise black or white, whichever stands out more.
QColor markColour(const QPalette& roles, const QColor& background);

// The least contrast that text in this font needs to read: 3 for large text
// (18 points, or 14 bold), 4.5 for the rest.
double contrastNeeded(const Font& font);

// The palette the stored roles of these windows resolve against: the desktop's, unless some
// stored text of theirs would then be hard to read against its background, and the
// colours of the usual light desktop if so.
QPalette readablePalette(const QPalette& desktop, WindowDefinitions windows);

#endif
