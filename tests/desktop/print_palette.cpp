// Prints, as JSON, the colours of the palette that the desktop's platform theme gives a Qt
// program started in the same surroundings (display, desktop, platform theme): each colour
// role of the active group by its name, for the desktop tests to expect where the game
// takes the desktop's own colours.
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPalette>

#include <cstdio>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    const QPalette palette = QApplication::palette();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QJsonObject colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole) {
            colours.insert(QString::fromLatin1(roles.valueToKey(role)),
                           palette.color(QPalette::Active, QPalette::ColorRole(role)).name());
        }
    }
    std::fputs(QJsonDocument(colours).toJson().constData(), stdout);
    return 0;
}
