#include "colours.h"

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct RoleMapping {
    Colour systemRole;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb fixed; // its colour on the usual light desktop
};

// Each desktop system colour role the windows use, and the nearest palette role.
constexpr std::array roles{
    RoleMapping{windowBackground, QPalette::Active, QPalette::Base, 0xFFFFFF},
    RoleMapping{windowFrame, QPalette::Active, QPalette::WindowText, 0x000000},
    RoleMapping{menuText, QPalette::Active, QPalette::WindowText, 0x000000},
    RoleMapping{windowText, QPalette::Active, QPalette::Text, 0x000000},
    RoleMapping{activeBorder, QPalette::Active, QPalette::Mid, 0xB8B8B8},
    RoleMapping{highlight, QPalette::Active, QPalette::Highlight, 0x308CC6},
    RoleMapping{highlightedText, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},
    RoleMapping{buttonFace, QPalette::Active, QPalette::Button, 0xEFEFEF},
    RoleMapping{disabledText, QPalette::Disabled, QPalette::WindowText, 0xBEBEBE},
    RoleMapping{buttonText, QPalette::Active, QPalette::ButtonText, 0x000000},
    RoleMapping{buttonHighlight, QPalette::Active, QPalette::Light, 0xFFFFFF},
    RoleMapping{lightEdge, QPalette::Active, QPalette::Midlight, 0xCACACA},
    RoleMapping{tooltipText, QPalette::Active, QPalette::ToolTipText, 0x000000},
    RoleMapping{tooltipBackground, QPalette::Active, QPalette::ToolTipBase, 0xFFFFDC},
};

// What a role the table lacks resolves to.
constexpr QPalette::ColorRole unknownRole = QPalette::Window;
constexpr QRgb unknownFixed = 0xEFEFEF;

constexpr Colour roleBit = 0x80000000;

bool isSystemRole(Colour value) {
    return (value & roleBit) != 0 && value != kindDefault;
}

double luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// A text the windows draw on a background, both as stored.
struct TextPair {
    const Control* control;
    Colour text;
    Colour background;
};

// The background a label without one of its own shows: its container's.
Colour backgroundUnder(const WindowDefinition& window, const Control& control) {
    if (control.background != kindDefault) {
        return control.background;
    }
    if (control.container != nullptr) {
        for (const Control& box : window.controls) {
            if (std::strcmp(box.name, control.container) == 0) {
                return orDefault(box.background, pictureBackground);
            }
        }
    }
    return window.background;
}

// Every stored text and background pair of the windows: labels, and text
// fields with the kind's defaults. Push buttons keep the platform's look.
std::vector<TextPair> storedTextPairs(WindowDefinitions windows) {
    std::vector<TextPair> pairs;
    for (const WindowDefinition* window : windows) {
        for (const Control& control : window->controls) {
            if (control.kind == Kind::Caption) {
                pairs.push_back({&control, orDefault(control.foreground, fieldText),
                                 backgroundUnder(*window, control)});
            } else if (control.kind == Kind::Field) {
                pairs.push_back({&control, orDefault(control.foreground, fieldText),
                                 orDefault(control.background, fieldBackground)});
            }
        }
    }
    return pairs;
}

// The roles of the usual light desktop, for when the desktop's own would
// leave some text unreadable: dark roles black, light roles white or light
// grey, the highlight blue, the tooltip background pale yellow.
QPalette fixedPalette() {
    QPalette palette;
    palette.setColor(unknownRole, QColor(unknownFixed));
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

} // namespace

QColor resolveColour(Colour value, const QPalette& palette) {
    if (isSystemRole(value)) {
        const auto mapping =
            std::find_if(roles.begin(), roles.end(),
                         [value](const RoleMapping& m) { return m.systemRole == value; });
        return mapping != roles.end() ? palette.color(mapping->group, mapping->role)
                                      : palette.color(QPalette::Active, unknownRole);
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor markColour(const QPalette& roles, const QColor& background) {
    const QColor selection = roles.color(QPalette::Active, QPalette::Highlight);
    if (contrastRatio(selection, background) >= 3) {
        return selection;
    }
    return contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background)
               ? QColor(Qt::white)
               : QColor(Qt::black);
}

double contrastNeeded(const Font& font) {
    const double points = font.family != nullptr ? font.points : 0;
    return points >= 18 || (font.bold && points >= 14) ? 3.0 : 4.5;
}

QPalette readablePalette(const QPalette& desktop, WindowDefinitions windows) {
    const auto readable = [&desktop](const TextPair& pair) {
        return contrastRatio(resolveColour(pair.text, desktop),
                             resolveColour(pair.background, desktop)) >=
               contrastNeeded(pair.control->font);
    };
    const std::vector<TextPair> pairs = storedTextPairs(windows);
    return std::all_of(pairs.begin(), pairs.end(), readable) ? desktop : fixedPalette();
}
