// Prints every window's stored definition as JSON, for the desktop tests: each window's
// caption and client area, and each control's name, element, caption, place in twips, and
// the name it has on the accessibility bus (its own, else its caption).
#include "windowunits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cstdio>

namespace {

// Indexed by the numeric value of a control's kind, so the order must follow that enumeration.
constexpr std::array kindNames{"label", "text field", "push button", "picture box"};

QJsonArray place(const TwipsRect& twips) {
    return {twips.left, twips.top, twips.width, twips.height};
}

QJsonObject window(const WindowDefinition& definition) {
    QJsonArray controls;
    for (const Control& control : definition.controls) {
        const char* accessible =
            control.accessibleName != nullptr ? control.accessibleName : control.caption;
        controls.append(QJsonObject{{"kind", kindNames[static_cast<int>(control.kind)]},
                                    {"name", control.name},
                                    {"index", control.index},
                                    {"caption", QString::fromUtf8(control.caption)},
                                    {"accessible", QString::fromUtf8(accessible)},
                                    {"place", place(control.place)},
                                    {"hidden", control.hidden},
                                    {"container", control.container == nullptr
                                                      ? QJsonValue()
                                                      : QJsonValue(control.container)}});
    }
    return {{"caption", QString::fromUtf8(definition.caption)},
            {"width", definition.width},
            {"height", definition.height},
            {"controls", controls}};
}

} // namespace

int main() {
    QJsonObject windows;
    for (const WindowDefinition* definition : windowDefinitions()) {
        windows.insert(definition->name, window(*definition));
    }
    const QByteArray text = QJsonDocument(windows).toJson();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return 0;
}
