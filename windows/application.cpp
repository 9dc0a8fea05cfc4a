#include "application.h"

#include "controls.h"
#include "earlywork.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <map>

namespace {

constexpr std::array iconSides{16, 32, 48, 64, 128, 256};

QString iconFile(int side) {
    return QStringLiteral(":/icons/%1x%1/zambelo.png").arg(side);
}

// The program's icon at every size, so that the window manager picks rather than scales. Only
// the image of the size asked for is decoded, when asked for (taken from the early work, if
// any), and none is kept for long: windows ask as they are made. It has the one look the
// window manager shows, whatever the mode.
class ProgramIconEngine : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap image = pixmap(rect.size(), mode, state);
        QRect place(QPoint(), image.size());
        place.moveCenter(rect.center());
        painter->drawPixmap(place, image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QSize(sideFor(size), sideFor(size)).boundedTo(size);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap image = decoded(sideFor(size));
        const QSize actual = actualSize(size, mode, state);
        return image.size() == actual
                   ? image
                   : image.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : iconSides) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }

  private:
    // The image of that side. A window asks for every size more than once as it is made, so
    // the images stay decoded until the event loop runs again.
    static QPixmap decoded(int side) {
        static std::map<int, QPixmap> recent;
        if (recent.empty()) {
            QTimer::singleShot(0, qApp, [] { recent.clear(); });
        }
        QPixmap& image = recent[side];
        if (image.isNull()) {
            const QString file = iconFile(side);
            QImage early = EarlyWork::take(file);
            image = QPixmap::fromImage(early.isNull() ? readPicture(file) : std::move(early));
        }
        return image;
    }

    // The side of the image drawn at this size: the smallest at least as large, or the largest.
    static int sideFor(const QSize& size) {
        const auto side = std::find_if(iconSides.begin(), iconSides.end(), [&size](int s) {
            return s * s >= size.width() * size.height();
        });
        return side == iconSides.end() ? iconSides.back() : *side;
    }
};

} // namespace

QStringList startPictures(WindowId firstWindow) {
    QStringList pictures;
    for (int side : iconSides) {
        pictures.append(iconFile(side));
    }
    for (const Control& control : definitionOf(firstWindow).controls) {
        if (control.picture != nullptr) {
            pictures.append(pictureFile(control.picture));
        }
    }
    return pictures;
}

void prepareApplication(QApplication& app, QTranslator& qtTexts) {
    QApplication::setQuitOnLastWindowClosed(false); // the registry decides when the game ends
    QApplication::setWindowIcon(QIcon(new ProgramIconEngine));
    QCoreApplication::setApplicationName("zambelo"); // the window class the menu entry names
    QGuiApplication::setDesktopFileName("io.github.zambelo");
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Portugal), "qt", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qtTexts);
    }
    auto* accessibilityTexts = new QTranslator(&app); // what Qt's catalogue lacks
    if (accessibilityTexts->load(":/accessibility_pt_PT.qm")) {
        app.installTranslator(accessibilityTexts);
    }
}
