#include "colours.h"

#include <array>

namespace {

struct RoleMapping {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Each desktop system colour the windows use, by its index, and the nearest
// palette role.
constexpr std::array roles{
    RoleMapping{5, QPalette::Active, QPalette::Base},             // window background
    RoleMapping{6, QPalette::Active, QPalette::WindowText},       // window frame
    RoleMapping{7, QPalette::Active, QPalette::WindowText},       // menu text
    RoleMapping{8, QPalette::Active, QPalette::Text},             // window text
    RoleMapping{10, QPalette::Active, QPalette::Mid},             // active window border
    RoleMapping{13, QPalette::Active, QPalette::Highlight},       // selection highlight
    RoleMapping{14, QPalette::Active, QPalette::HighlightedText}, // text on a highlight
    RoleMapping{15, QPalette::Active, QPalette::Button},          // button face
    RoleMapping{17, QPalette::Disabled, QPalette::WindowText},    // disabled text
    RoleMapping{18, QPalette::Active, QPalette::ButtonText},      // button text
    RoleMapping{20, QPalette::Active, QPalette::Light},           // button highlight
    RoleMapping{22, QPalette::Active, QPalette::Midlight},        // light 3-D edge
    RoleMapping{23, QPalette::Active, QPalette::ToolTipText},     // tooltip text
    RoleMapping{24, QPalette::Active, QPalette::ToolTipBase},     // tooltip background
};

constexpr Colour roleBit = 0x80000000;

} // namespace

bool isSystemRole(Colour value) {
    return (value & roleBit) != 0 && value != kindDefault;
}

QColor resolveColour(Colour value, const QPalette& palette) {
    if (isSystemRole(value)) {
        const int index = static_cast<int>(value & 0xFF);
        for (const auto& mapping : roles) {
            if (mapping.index == index) {
                return palette.color(mapping.group, mapping.role);
            }
        }
        return palette.color(QPalette::Active, QPalette::Window);
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
