#include "application.h"

#include "accessibility.h"
#include "picturebox.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <array>
#include <chrono>
#include <system_error>
#include <thread>

namespace {

constexpr std::array iconSides{16, 32, 48, 64, 128, 256};

QString iconFile(int side) {
    return QStringLiteral(":/icons/%1x%1/zambelo.png").arg(side);
}

// The program's icon at every size, so that the window manager picks rather than scales. Each
// image is decoded whenever a window asks for it, as it is made, and kept by nobody: a QIcon of
// the six files would keep them all once asked, a third of a megabyte (bench/footprint.sh: the
// start window at 1.22 to 1.25 times the one-label window's memory instead of 1.13). It has the
// one look the window manager shows, whatever the mode.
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
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

  private:
    static QPixmap decoded(int side) { return QPixmap::fromImage(readPicture(iconFile(side))); }

    // The side of the image drawn at this size: the smallest at least as large, or the largest.
    static int sideFor(const QSize& size) {
        const auto side = std::find_if(iconSides.begin(), iconSides.end(), [&size](int s) {
            return s * s >= size.width() * size.height();
        });
        return side == iconSides.end() ? iconSides.back() : *side;
    }
};

// Gives the application its icon once the first window has shown its first frame, or a
// moment after the start where none does: its images, every size of them and a third of a
// megabyte in all, would otherwise go to the display before that frame, for a picture that the
// window manager shows no sooner (bench/startup.sh: the first frame at 1.16 times the one-label
// window's instead of 1.02).
class IconAfterFirstFrame : public QObject {
  public:
    explicit IconAfterFirstFrame(const QIcon& icon) : QObject(qApp), m_icon(icon) {
        qApp->installEventFilter(this);
        QTimer::singleShot(std::chrono::seconds(1), this, &IconAfterFirstFrame::give);
    }

  protected:
    // A window paints its first frame as it handles its first expose event, after this.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &IconAfterFirstFrame::give, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void give() {
        if (!m_given) {
            m_given = true;
            qApp->removeEventFilter(this);
            QApplication::setWindowIcon(m_icon);
            deleteLater();
        }
    }

    QIcon m_icon;
    bool m_given = false;
};

// The game runs on one thread. The program starts one more, Qt's pool thread, to read the font
// database while the first window is built: reading it takes about as long as building, and the
// first frame comes at 1.10 to 1.13 times the one-label window's without it, 1.02 with it
// (bench/startup.sh). The thread ends on its own once idle.
// Under a tight process limit Qt 6.4 waits for ever for a thread of its own that could not start:
// its accessibility bridge for its D-Bus thread, its pool for a pool thread (to which it shares out
// large fills and drawings; picture boxes draw in bands for this). So the bridge takes its thread
// first, the pool keeps to one thread and takes it now, and where none can start the fonts are
// read on the main thread when needed. tests/desktop/hostile.sh hangs without any one of these.
void readFontsMeanwhile() {
    QAccessible::isActive();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        return;
    }
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}

} // namespace

void prepareApplication(QApplication& app, QTranslator& qtTexts) {
    readFontsMeanwhile();
    QApplication::setQuitOnLastWindowClosed(false); // the registry decides when the game ends
    new IconAfterFirstFrame(QIcon(new ProgramIconEngine));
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
    installAccessibility();
}
