#ifndef SCHEMES_H
#define SCHEMES_H

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QStyle>

// Desktop colour schemes as the window tests meet them.

// A palette written as a colour scheme file lists it: one colour for each of the 21 roles
// before Accent, in the order of QPalette::ColorRole, for the active and inactive groups
// and then for the disabled one. Where Qt has Accent (6.6), it takes the scheme's
// highlight, as qt6ct gives it to a scheme that lists none.
inline QPalette scheme(const char* active, const char* disabled) {
    constexpr int listed = 21;
    const QStringList normal = QString(active).split(", ");
    const QStringList greyed = QString(disabled).split(", ");
    if (normal.size() != listed || greyed.size() != listed) {
        qFatal("A scheme lists %d colours, not %d and %d", listed, int(normal.size()),
               int(greyed.size()));
    }
    QPalette palette;
    for (int role = 0; role < listed; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Active, r, QColor(normal.at(role)));
        palette.setColor(QPalette::Inactive, r, QColor(normal.at(role)));
        palette.setColor(QPalette::Disabled, r, QColor(greyed.at(role)));
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    static_assert(QPalette::NColorRoles == listed + 1 && QPalette::Accent == listed);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
    }
#else
    static_assert(QPalette::NColorRoles == listed);
#endif
    return palette;
}

// qt6ct's "darker" and "airy" schemes, as its package ships them.
inline QPalette qt6ctDarker() {
    return scheme("#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, "
                  "#ffffffff, #ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, "
                  "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
                  "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, "
                  "#ffffffff, #ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, "
                  "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff");
}

inline QPalette qt6ctAiry() {
    return scheme("#ff000000, #ffdcdcdc, #ffdcdcdc, #ff5e5c5b, #ff646464, #ffe1e1e1, #ff000000, "
                  "#ff0a0a0a, #ff0a0a0a, #ffc8c8c8, #ffffffff, #ffe7e4e0, #ff0986d3, #ff0a0a0a, "
                  "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff646464, #ff050505, #80000000",
                  "#ffffffff, #ff424245, #ffdcdcdc, #ff5e5c5b, #ff646464, #ffe1e1e1, #ff808080, "
                  "#ffffffff, #ff808080, #ff969696, #ffc8c8c8, #ffe7e4e0, #ff0986d3, #ff808080, "
                  "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff646464, #ffffffff, #80000000");
}

// GNOME's Adwaita dark: window #353535, text #eeeeec, base #2d2d2d, selection #15539e.
inline QPalette adwaitaDark() {
    return scheme(
        "#eeeeec, #373737, #4f4f4f, #3e3e3e, #1e1e1e, #2a2a2a, #eeeeec, #ffffff, #eeeeec, "
        "#2d2d2d, #353535, #000000, #15539e, #ffffff, #3584e4, #1b6acb, #353535, "
        "#000000, #262626, #ffffff, #919190",
        "#919190, #373737, #4f4f4f, #3e3e3e, #1e1e1e, #2a2a2a, #919190, #ffffff, #919190, "
        "#2d2d2d, #353535, #000000, #15539e, #919190, #3584e4, #1b6acb, #353535, "
        "#000000, #262626, #ffffff, #919190");
}

// A high-contrast black scheme: white on black, cyan highlight, green disabled text.
inline QPalette highContrastBlack() {
    return scheme(
        "#ffffff, #000000, #ffffff, #ffffff, #ffffff, #808080, #ffffff, #ffffff, #ffffff, "
        "#000000, #000000, #000000, #1aebff, #000000, #ffff00, #ffff00, #000000, "
        "#000000, #000000, #ffffff, #3ff23f",
        "#3ff23f, #000000, #ffffff, #ffffff, #ffffff, #808080, #3ff23f, #ffffff, #3ff23f, "
        "#000000, #000000, #000000, #1aebff, #000000, #ffff00, #ffff00, #000000, "
        "#000000, #000000, #ffffff, #3ff23f");
}

// Qt's own light palette with a dark brown for button text: a desktop scheme
// other than the usual one under which every text still reads.
inline QPalette brownButtonText() {
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::ButtonText, QColor(0x40, 0x20, 0x00));
    return palette;
}

#endif
