// The baseline for the game with every window opened: a Qt program that shows eight windows of
// the game's sizes and captions, each holding plain Qt widgets of the kinds and at the places of
// the game's controls (labels with their captions, line edits, push buttons, sunken frames), in
// the default font, without pictures, and does nothing else.
#include "definition.h"
#include "window.h"
#include "windowunits.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

QRect pixels(const TwipsRect& place) {
    return {place.left / twipsPerPixel, place.top / twipsPerPixel, place.width / twipsPerPixel,
            place.height / twipsPerPixel};
}

QWidget* likeWidget(const Control& control, QWidget* window) {
    switch (control.kind) {
    case Kind::Caption:
        return new QLabel(control.caption, window);
    case Kind::Field:
        return new QLineEdit(window);
    case Kind::Button:
        return new QPushButton(control.caption, window);
    case Kind::Picture:
        break;
    }
    auto* frame = new QFrame(window);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return frame;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const WindowDefinition* stored : windowDefinitions()) {
        const WindowDefinition& definition = *stored;
        auto& window = windows.emplace_back(std::make_unique<QWidget>());
        window->setWindowTitle(definition.caption);
        window->resize(definition.width / twipsPerPixel, definition.height / twipsPerPixel);
        for (const Control& control : definition.controls) {
            QWidget* widget = likeWidget(control, window.get());
            widget->setGeometry(pixels(control.place));
            widget->setVisible(!control.hidden);
        }
        window->show();
    }
    return QApplication::exec();
}
