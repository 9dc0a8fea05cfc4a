#include "application.h"

#include "accessibility.h"
#include "earlywork.h"
#include "window.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTranslator>

#include <array>
#include <memory>

namespace {

constexpr std::array iconSides{16, 32, 48, 64, 128, 256};

QString iconFile(int side) {
    return QStringLiteral(":/icons/%1x%1/zambelo.png").arg(side);
}

// The program's icon at every size, so that the window manager picks rather than scales. Its
// images are taken from the early work, if any, when a window first asks for them.
class ProgramIconEngine : public QIconEngine {
  public:
    explicit ProgramIconEngine(EarlyWork* early)
        : m_icon(std::make_shared<DecodedIcon>(DecodedIcon{early, {}})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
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
    // Decoded once, for the engine and its clones.
    struct DecodedIcon {
        EarlyWork* early;
        QIcon icon;
    };

    const QIcon& icon() const {
        if (m_icon->icon.isNull()) {
            for (int side : iconSides) {
                m_icon->icon.addPixmap(
                    QPixmap::fromImage(takePicture(m_icon->early, iconFile(side))));
            }
            m_icon->early = nullptr;
        }
        return m_icon->icon;
    }

    std::shared_ptr<DecodedIcon> m_icon;
};

} // namespace

QStringList startPictures(WindowId firstWindow) {
    QStringList pictures;
    for (int side : iconSides) {
        pictures.append(iconFile(side));
    }
    return pictures + picturesOf(definitionOf(firstWindow));
}

void prepareApplication(QApplication& app, QTranslator& qtTexts, EarlyWork* early) {
    // Qt shares large fills out to its thread pool and waits for ever for a task whose thread
    // could not start; one thread of its own leaves the most room under a process limit.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setQuitOnLastWindowClosed(false); // the registry decides when the game ends
    QApplication::setWindowIcon(QIcon(new ProgramIconEngine(early)));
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
