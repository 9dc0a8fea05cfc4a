#ifndef DEFINITION_H
#define DEFINITION_H

#include <cstdint>
#include <span>

// 0x800000nn names a system colour role (nn its index); anything else is 0x00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour kindDefault = 0xFFFFFFFF;

// The desktop's system colour roles that the windows use.
inline constexpr Colour windowBackground = 0x80000005;
inline constexpr Colour windowFrame = 0x80000006;
inline constexpr Colour menuText = 0x80000007;
inline constexpr Colour windowText = 0x80000008;
inline constexpr Colour activeBorder = 0x8000000A;
inline constexpr Colour highlight = 0x8000000D;
inline constexpr Colour highlightedText = 0x8000000E;
inline constexpr Colour buttonFace = 0x8000000F;
inline constexpr Colour disabledText = 0x80000011;
inline constexpr Colour buttonText = 0x80000012;
inline constexpr Colour buttonHighlight = 0x80000014;
inline constexpr Colour lightEdge = 0x80000016;
inline constexpr Colour tooltipText = 0x80000017;
inline constexpr Colour tooltipBackground = 0x80000018;

// What a control is: a label, a text field, a push button or a picture box.
enum class Kind { Caption, Field, Button, Picture };
enum class Align { Left, Centre };

// A place and size in twips: 15 to a device-independent pixel.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct Font {
    const char* family;
    double points;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    const char* standIn = nullptr; // drawn in where the desktop lacks `family`
};

inline constexpr Font noFont{nullptr, 0};

// What the buttons' handlers act on: a program derives its own from it, and runs each clicked
// button's handler on that (see Registry::buttonClicked).
class HandlerContext {
  protected:
    HandlerContext() = default;
    ~HandlerContext() = default;
};
using Handler = void (*)(HandlerContext&);

// One row of a window's control table, in the order of its columns.
struct Control {
    Kind kind;
    const char* name;
    int index = -1; // element of a control array, or -1
    const char* caption = "";
    TwipsRect place{};
    Font font = noFont;
    Colour background = kindDefault;
    Colour foreground = kindDefault;
    Align align = Align::Left;
    int tabIndex = 0;
    // Further settings.
    bool locked = false;
    bool shrinkToFit = false; // a count too wide for its field is drawn smaller, not in part
    bool autoSize = false;
    bool hidden = false;
    const char* picture = nullptr;     // resource path
    const char* pictureText = nullptr; // what a screen reader says of the picture
    const char* container = nullptr;   // a picture box of the window, or the window itself
    const char* accessibleName = nullptr;
    Handler click = nullptr;
};

struct WindowDefinition {
    const char* name;
    const char* caption;
    Colour background;
    Colour foreground; // colours nothing: a window draws no text of its own
    int width;         // client area, in twips
    int height;
    std::span<const Control> controls;
    bool warning = false; // a message that screen readers read out whole when it opens
};

// The stored definitions of a program's windows, one for each.
using WindowDefinitions = std::span<const WindowDefinition* const>;

#endif
