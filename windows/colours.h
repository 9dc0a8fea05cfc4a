#ifndef COLOURS_H
#define COLOURS_H

#include "definition.h"

#include <QColor>
#include <QPalette>

#include <vector>

inline constexpr Colour buttonFace = 0x8000000F;

// What a control of a kind shows where its definition leaves a colour out.
inline constexpr Colour fieldBackground = 0x80000005; // window background
inline constexpr Colour fieldText = 0x80000008;       // window text
inline constexpr Colour pictureBackground = buttonFace;

constexpr Colour orDefault(Colour value, Colour kindValue) {
    return value == kindDefault ? kindValue : value;
}

// The colour a stored value stands for under the given palette: a system
// colour role resolved against it, or the plain colour itself.
QColor resolveColour(Colour value, const QPalette& palette);

bool isSystemRole(Colour value);

// The roles of the usual light desktop, for when the desktop's own would
// leave some text unreadable: dark roles black, light roles white or light
// grey, the highlight blue, the tooltip background pale yellow.
QPalette fixedPalette();

// The WCAG 2 contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// What marks the keyboard focus on a background: the highlight where it stands
// out from the background by 3:1, otherwise black or white, whichever stands out more.
QColor markColour(const QPalette& roles, const QColor& background);

// The least contrast that text in this font needs to read: 3 for large text
// (18 points, or 14 bold), 4.5 for the rest.
double contrastNeeded(const Font& font);

// A text the windows draw on a background, both as stored.
struct TextPair {
    const WindowDefinition* window;
    const Control* control;
    Colour text;
    Colour background;
};

// Every stored text and background pair of the eight windows: labels, and
// text fields with the kind's defaults. Push buttons keep the platform's look.
const std::vector<TextPair>& storedTextPairs();

// The palette the stored roles resolve against: the desktop's, unless some
// stored pair would then be hard to read, and the fixed palette if so.
QPalette gamePalette(const QPalette& desktop);

#endif
