#ifndef WARNINGLINES_H
#define WARNINGLINES_H

#include "controlnames.h"
#include "windowunits.h"

#include <array>

// The two centred lines of a warning window: a bold heading that may run past
// the window's right edge, and the message under it, wrapped.
constexpr std::array<Control, 2> warningLines(const char* heading, int headingWidth,
                                              const char* message, int messageTop) {
    return {
        Control{.kind = Kind::Caption,
                .name = names::Label2,
                .caption = heading,
                .place = {0, 480, headingWidth, 495},
                .font = arialBold(12.75),
                .background = buttonText,
                .foreground = tooltipBackground,
                .align = Align::Centre,
                .tabIndex = 1},
        Control{.kind = Kind::Caption,
                .name = names::Label1,
                .caption = message,
                .place = {360, messageTop, 3855, 735},
                .font = arial(12),
                .background = buttonText,
                .foreground = lightEdge,
                .align = Align::Centre,
                .tabIndex = 0},
    };
}

#endif
