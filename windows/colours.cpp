/*
 * Turns the colour values of the window definitions into QColors and decides which palette the
 * game uses. A value is either a plain colour or the index of a system colour, which
 * resolveColour() looks up in `roles`. gamePalette() resolves the text and background of the
 * stored labels and text fields against the desktop's palette, and falls back to fixedPalette() if
 * a single pair has too little contrast. Those pairs are collected once, on first use.
 */
#include "colours.h"

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

struct RoleMapping {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb fixed; // its colour on the usual light desktop
};

// Each desktop system colour the windows use, by its index, and the nearest
// palette role.
constexpr std::array roles{
    RoleMapping{5, QPalette::Active, QPalette::Base, 0xFFFFFF},             // window background
    RoleMapping{6, QPalette::Active, QPalette::WindowText, 0x000000},       // window frame
    RoleMapping{7, QPalette::Active, QPalette::WindowText, 0x000000},       // menu text
    RoleMapping{8, QPalette::Active, QPalette::Text, 0x000000},             // window text
    RoleMapping{10, QPalette::Active, QPalette::Mid, 0xB8B8B8},             // active window border
    RoleMapping{13, QPalette::Active, QPalette::Highlight, 0x308CC6},       // selection highlight
    RoleMapping{14, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // text on a highlight
    RoleMapping{15, QPalette::Active, QPalette::Button, 0xEFEFEF},          // button face
    RoleMapping{17, QPalette::Disabled, QPalette::WindowText, 0xBEBEBE},    // disabled text
    RoleMapping{18, QPalette::Active, QPalette::ButtonText, 0x000000},      // button text
    RoleMapping{20, QPalette::Active, QPalette::Light, 0xFFFFFF},           // button highlight
    RoleMapping{22, QPalette::Active, QPalette::Midlight, 0xCACACA},        // light 3-D edge
    RoleMapping{23, QPalette::Active, QPalette::ToolTipText, 0x000000},     // tooltip text
    RoleMapping{24, QPalette::Active, QPalette::ToolTipBase, 0xFFFFDC},     // tooltip background
};

// What an index the table lacks resolves to.
constexpr QPalette::ColorRole unknownRole = QPalette::Window;
constexpr QRgb unknownFixed = 0xEFEFEF;

// Marks a value whose low byte is a system colour index: 0x8000000F is index 15, the Button role.
constexpr Colour roleBit = 0x80000000;

// Relative luminance, from 0 for black to 1 for white. The channels are made linear first, because
// the weights apply to light and not to stored sRGB values.
double luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The background a label without one of its own shows: its container's.
Colour backgroundUnder(const WindowDefinition& window, const Control& control) {
    if (control.background != kindDefault) {
        return control.background;
    }
    if (control.container != nullptr) {
        // Looks one level up only: the container of a container is not followed, and a name that
        // matches no control falls through to the window's background.
        for (const Control& box : window.controls) {
            if (std::strcmp(box.name, control.container) == 0) {
                return orDefault(box.background, pictureBackground);
            }
        }
    }
    return window.background;
}

std::vector<TextPair> collectTextPairs() {
    std::vector<TextPair> pairs;
    for (int id = 0; id < windowCount; ++id) {
        const WindowDefinition& window = definitionOf(static_cast<WindowId>(id));
        for (const Control& control : window.controls) {
            if (control.kind == Kind::Label) {
                pairs.push_back({&window, &control, orDefault(control.foreground, fieldText),
                                 backgroundUnder(window, control)});
            } else if (control.kind == Kind::TextField) {
                pairs.push_back({&window, &control, orDefault(control.foreground, fieldText),
                                 orDefault(control.background, fieldBackground)});
            }
        }
    }
    return pairs;
}

} // namespace

bool isSystemRole(Colour value) {
    // kindDefault means that no colour was chosen, so it is no role whatever its bits;
    // collectTextPairs() puts real defaults in its place before anything is resolved.
    return (value & roleBit) != 0 && value != kindDefault;
}

QColor resolveColour(Colour value, const QPalette& palette) {
    if (isSystemRole(value)) {
        const int index = static_cast<int>(value & 0xFF);
        const auto mapping = std::find_if(
            roles.begin(), roles.end(), [index](const RoleMapping& m) { return m.index == index; });
        return mapping != roles.end() ? palette.color(mapping->group, mapping->role)
                                      : palette.color(QPalette::Active, unknownRole);
    }
    // Red is in the lowest byte, the reverse of QRgb: 0xC68C30 here is the colour the table writes
    // as 0x308CC6.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QPalette fixedPalette() {
    QPalette palette;
    palette.setColor(unknownRole, QColor(unknownFixed));
    // Without a group, setColor() sets the role in all groups. Where two Active entries share a
    // role the later one wins, so their fixed colours must agree, as those of indexes 6 and 7 do.
    for (const auto& mapping : roles) {
        if (mapping.group == QPalette::Active) {
            palette.setColor(mapping.role, QColor(mapping.fixed));
        }
    }
    // Disabled colours last: the roles set for every group above include them.
    for (const auto& mapping : roles) {
        if (mapping.group != QPalette::Active) {
            palette.setColor(mapping.group, mapping.role, QColor(mapping.fixed));
        }
    }
    return palette;
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    // White on black gives 1.05 / 0.05 = 21 and equal colours give 1. The lighter one goes on top,
    // so the order of the arguments does not matter.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor markColour(const QPalette& roles, const QColor& background) {
    const QColor highlight = roles.color(QPalette::Active, QPalette::Highlight);
    if (contrastRatio(highlight, background) >= 3) {
        return highlight;
    }
    return contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background)
               ? QColor(Qt::white)
               : QColor(Qt::black);
}

double contrastNeeded(const Font& font) {
    // A font without a family counts as size 0 and so needs 4.5 even in bold. At 14 points, bold
    // needs 3 and regular 4.5.
    const double points = font.family != nullptr ? font.points : 0;
    return points >= 18 || (font.bold && points >= 14) ? 3.0 : 4.5;
}

const std::vector<TextPair>& storedTextPairs() {
    // The pairs point into the window definitions, which therefore have to stay where they are for
    // as long as the program runs.
    static const std::vector<TextPair> pairs = collectTextPairs();
    return pairs;
}

QPalette gamePalette(const QPalette& desktop) {
    const auto readable = [&desktop](const TextPair& pair) {
        return contrastRatio(resolveColour(pair.text, desktop),
                             resolveColour(pair.background, desktop)) >=
               contrastNeeded(pair.control->font);
    };
    const auto& pairs = storedTextPairs();
    // All or nothing, so that colours of the two palettes never mix. A pair of two plain colours
    // looks the same under any palette: it must reach its ratio by itself, or the desktop's
    // palette would never be kept.
    return std::all_of(pairs.begin(), pairs.end(), readable) ? desktop : fixedPalette();
}
