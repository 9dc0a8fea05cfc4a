#include "application.h"

#include "accessibility.h"
#include "earlywork.h"
#include "window.h"

#include <QApplication>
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
#include <malloc.h>
#include <map>
#include <memory>

namespace {

constexpr std::array iconSides{16, 32, 48, 64, 128, 256};

QString iconFile(int side) {
    return QStringLiteral(":/icons/%1x%1/zambelo.png").arg(side);
}

// The program's icon at every size, so that the window manager picks rather than scales. Its
// images are decoded when a window asks for them, and none is kept for long: windows ask only
// as they are made. It has the one look the window manager shows, whatever the mode.
class ProgramIconEngine : public QIconEngine {
  public:
    explicit ProgramIconEngine(EarlyWork* early) : m_early(std::make_shared<EarlyWork*>(early)) {}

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
    // The image of that side. A window asks for every size more than once as it is made, so
    // the images stay decoded until the event loop runs again; then the heap hands back what
    // they and their copies for the display took. The first window takes all that the early
    // work decoded, for the engine and its clones.
    QPixmap decoded(int side) const {
        static std::map<int, QPixmap> recent;
        if (recent.empty()) {
            QTimer::singleShot(0, qApp, [] {
                recent.clear();
                malloc_trim(0);
            });
        }
        if (*m_early != nullptr) {
            for (int each : iconSides) {
                recent[each] = QPixmap::fromImage((*m_early)->take(iconFile(each)));
            }
            *m_early = nullptr;
        }
        QPixmap& image = recent[side];
        if (image.isNull()) {
            image = QPixmap::fromImage(readPicture(iconFile(side)));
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

    std::shared_ptr<EarlyWork*> m_early;
};

// Gives the application its icon once the first window has shown its first frame, or a
// moment after the start where none does: its images, every size of them and a third of a
// megabyte in all, would otherwise go to the display before that frame, for a picture that the
// window manager shows no sooner.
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

} // namespace

// In the order they are needed: the window's as it is built, the icon's after its first frame.
QStringList startPictures(const WindowDefinition& firstWindow) {
    QStringList pictures = picturesOf(firstWindow);
    for (int side : iconSides) {
        pictures.append(iconFile(side));
    }
    return pictures;
}

void prepareApplication(QApplication& app, QTranslator& qtTexts, EarlyWork* early) {
    // Qt 6.4 shares large fills out to its thread pool and waits for ever for a task whose thread
    // could not start; one thread of its own leaves the most room under a process limit.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setQuitOnLastWindowClosed(false); // the registry decides when the game ends
    new IconAfterFirstFrame(QIcon(new ProgramIconEngine(early)));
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
