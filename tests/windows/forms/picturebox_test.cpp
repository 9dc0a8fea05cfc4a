/*
 * Renders picture boxes into images with grab() and compares the pixels with the picture, the
 * palette or one of Qt's own frames; further checks cover size, position and keyboard focus. Box
 * coordinates include a two-pixel border, so picture pixel (x, y) is expected at (x + 2, y + 2),
 * and the inside is four pixels smaller than the box each way. The tests share no state: each
 * builds its window first and its boxes after it on the stack, so the boxes are destroyed before
 * the parent that would otherwise delete them. Functions ending in _data supply the rows for their
 * namesakes.
 */
#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "testing.h"
#include "textfield.h"
#include "window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A picture whose every pixel tells where it came from: red x, green y.
QPixmap gradient(int width, int height) {
    // The coordinates go straight into colour components, which QColor takes only from 0 to 255,
    // so neither side may exceed 256. Pixel (35, 25) gets red 35 and green 25; no two pixels are
    // alike, so any shift or scaling shows.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixelColor(x, y, QColor(x, y, 200));
        }
    }
    return QPixmap::fromImage(image);
}

QColor pictureColour(const QImage& image, QPoint at) {
    return image.pixelColor(at);
}

// What happens to a box between two drawings.
using BoxChange = std::function<void(PictureBox& box, const QPixmap& first)>;

// The box as drawn the third time: by then from the look it keeps, where it keeps one.
QImage drawnThrice(PictureBox& box) {
    // The first two images are thrown away; they only give the box the chance to build and reuse
    // what it keeps. Conversion to RGB32 keeps differences of pixel format out of later
    // comparisons.
    box.grab();
    box.grab();
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Lets QTest carry the function through addColumn and QFETCH. The macro specialises a Qt template,
// so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BoxChange)

class PictureBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // The picture starts at the inside's top-left corner and is cut off, not scaled.
    void showsThePictureAtNaturalSizeCutOffAtTheInside() {
        QWidget window;
        window.resize(200, 200);
        PictureBox box(&window, {10, 10, 40, 30}, false);
        box.setPicture(gradient(100, 100), {});
        QCOMPARE(box.size(), QSize(40, 30));
        const QImage image = box.grab().toImage();
        QCOMPARE(pictureColour(image, {2, 2}), QColor(0, 0, 200));
        // The last pixel of the 36 by 26 inside: 2 + 35 = 37 and 2 + 25 = 27. A picture scaled
        // down to fit would show a colour from near (99, 99) here.
        QCOMPARE(pictureColour(image, {37, 27}), QColor(35, 25, 200));
        QVERIFY(pictureColour(image, {39, 29}) != QColor(37, 27, 200)); // the border
    }

    void fillsTheRestOfTheInsideWithItsBackground() {
        QWidget window;
        PictureBox box(&window, {0, 0, 60, 60}, false);
        // The background comes from the palette of the inside widget, not from that of the box.
        QPalette palette = box.inside()->palette();
        palette.setColor(QPalette::Window, Qt::black);
        box.inside()->setPalette(palette);
        box.setPicture(gradient(20, 10), {});
        const QImage image = box.grab().toImage();
        // The 20 by 10 picture covers columns 2 to 21 and rows 2 to 11 of the box, so this is its
        // last pixel; one step right or down must already be background.
        QCOMPARE(pictureColour(image, {21, 11}), QColor(19, 9, 200));
        QCOMPARE(pictureColour(image, {22, 11}), QColor(Qt::black));
        QCOMPARE(pictureColour(image, {21, 12}), QColor(Qt::black));
    }

    // A box drawn again and again shows what it shows now, however it was drawn before.
    void aBoxDrawnAgainShowsItsPresentLook_data() {
        QTest::addColumn<BoxChange>("change");
        QTest::addColumn<bool>("autoSize");
        // Light and Dark are the palette roles Qt draws a sunken panel with, so this changes the
        // border but neither picture nor size.
        const auto darkerBorder = [](PictureBox& box, const QPixmap&) {
            QPalette colours = box.palette();
            colours.setColor(QPalette::Light, QColor(90, 90, 100));
            colours.setColor(QPalette::Dark, QColor(20, 20, 24));
            box.setPalette(colours);
        };
        const auto otherBackground = [](PictureBox& box, const QPixmap&) {
            QPalette colours = box.inside()->palette();
            colours.setColor(QPalette::Window, QColor(250, 240, 10));
            box.inside()->setPalette(colours);
        };
        for (const bool autoSize : {false, true}) {
            const char* sizing = autoSize ? "auto-sized" : "fixed";
            QTest::addRow("%s, drawn again", sizing)
                << BoxChange([](PictureBox&, const QPixmap&) {}) << autoSize;
            QTest::addRow("%s, another picture", sizing)
                << BoxChange([](PictureBox& box, const QPixmap&) {
                       box.setPicture(gradient(33, 17), {});
                   })
                << autoSize;
            // The other picture is drawn in between, so what the box keeps is no longer the first
            // one's look. Then the very same pixmap returns, with the same cacheKey, and must be
            // shown again.
            QTest::addRow("%s, the first picture again", sizing)
                << BoxChange([](PictureBox& box, const QPixmap& first) {
                       box.setPicture(gradient(33, 17), {});
                       drawnThrice(box);
                       box.setPicture(first, {});
                   })
                << autoSize;
            QTest::addRow("%s, darker border", sizing) << BoxChange(darkerBorder) << autoSize;
            QTest::addRow("%s, other background", sizing) << BoxChange(otherBackground) << autoSize;
        }
        // Narrower but taller than before: the inside goes from 36 by 26 to 27 by 48.
        QTest::addRow("fixed, resized")
            << BoxChange([](PictureBox& box, const QPixmap&) { box.resize(31, 52); }) << false;
    }
    void aBoxDrawnAgainShowsItsPresentLook() {
        QFETCH(BoxChange, change);
        QFETCH(bool, autoSize);
        QWidget window;
        window.resize(200, 200);
        PictureBox box(&window, {10, 10, 40, 30}, autoSize);
        // At 25 by 21 it leaves part of the fixed box's 36 by 26 inside bare, so a changed
        // background has somewhere to show.
        const QPixmap first = gradient(25, 21);
        box.setPicture(first, {});
        // Drawn before the change, so that the box may already keep a look; otherwise no outdated
        // image could turn up afterwards.
        drawnThrice(box);

        change(box, first);
        const QImage ours = drawnThrice(box);
        // The same, drawn from the picture's file: a box that reads its picture from a file
        // keeps nothing.
        const QTemporaryDir folder;
        // PNG is lossless, so the colours come back from the file exactly.
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        QVERIFY(box.picture().save(file));
        // Takes the geometry as it is after the change, including a size reached by auto-sizing or
        // resizing. Both palettes are copied too, so that only the way of drawing differs.
        PictureBox fresh(&window, box.geometry(), false);
        fresh.setPalette(box.palette());
        fresh.inside()->setPalette(box.inside()->palette());
        fresh.setPictureFile(file, {});
        const QImage plain = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ours.size(), plain.size());
        const QString difference = firstDifference(ours, plain);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void autoSizeFollowsThePictureAndKeepsTheTopLeft_data() {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QSize>("twips");
        // The box is the picture plus two pixels on each side, at 15 twips a pixel: (51 + 4) * 15
        // = 825 and (43 + 4) * 15 = 705.
        QTest::newRow("odd face") << QSize(51, 43) << QSize(825, 705);
        QTest::newRow("even face") << QSize(52, 44) << QSize(840, 720);
    }
    void autoSizeFollowsThePictureAndKeepsTheTopLeft() {
        QFETCH(QSize, pictureSize);
        QFETCH(QSize, twips);
        QWidget window;
        PictureBox box(&window, {88, 72, 49, 49}, true);
        box.setPicture(gradient(pictureSize.width(), pictureSize.height()), "5");
        QCOMPARE(box.size() * 15, twips);
        QCOMPARE(box.pos(), QPoint(88, 72));
        QCOMPARE(box.inside()->size(), pictureSize);
        QCOMPARE(box.pictureText(), QString("5"));

        // Its height of 41 differs from the 49 the other box was made with, so the size check
        // below tells a return to the box's own size from a copied size.
        PictureBox blank(&window, {0, 0, 49, 41}, false);
        box.copyPictureOf(blank);
        QCOMPARE(box.size(), QSize(49, 49)); // back to its stored size
        QCOMPARE(box.pos(), QPoint(88, 72));
        QVERIFY(box.picture().isNull());
        QCOMPARE(box.pictureText(), QString());
    }

    void aBlankBoxShowsOnlyItsBackground() {
        QWidget window;
        PictureBox face(&window, {0, 0, 49, 49}, true);
        PictureBox blank(&window, {0, 0, 49, 41}, false);
        QPalette palette = face.inside()->palette();
        palette.setColor(QPalette::Window, QColor(10, 20, 30));
        face.inside()->setPalette(palette);
        // A real picture goes in first, so that copying the blank box has something to remove; a
        // leftover gradient pixel would have blue 200 instead of 30.
        face.setPicture(gradient(51, 43), "1");
        face.copyPictureOf(blank);
        const QImage inside = face.grab(face.contentsRect()).toImage();
        for (int y = 0; y < inside.height(); ++y) {
            for (int x = 0; x < inside.width(); ++x) {
                QCOMPARE(inside.pixelColor(x, y), QColor(10, 20, 30));
            }
        }
    }

    void aLabelInsideLiesOverThePicture() {
        QWidget window;
        PictureBox box(&window, {0, 0, 100, 100}, false);
        box.setPicture(gradient(96, 96), {});
        auto* label = new QLabel(box.inside());
        label->setGeometry(30, 40, 20, 10);
        // A QLabel does not fill its background by default; without this the picture would show
        // through.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0));
        label->setPalette(palette);
        const QImage image = box.grab().toImage();
        // The label covers columns 30 to 49 and rows 40 to 49 of the inside: (35, 45) lies in it,
        // (29, 45) just left of it.
        QCOMPARE(image.pixelColor(2 + 35, 2 + 45), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(2 + 29, 2 + 45), QColor(29, 45, 200));
    }

    // The keyboard focus leaves the box its own pixels: the window marks it round the box.
    void theFocusLeavesTheBoxItsOwnPixels() {
        QWidget window;
        window.resize(200, 200);
        // Made before the box because Qt's tab order follows the order of creation: Tab leads from
        // this field to the box.
        auto* before = new QLineEdit(&window);
        before->setGeometry(100, 100, 60, 20);
        PictureBox box(&window, {10, 10, 49, 49}, true);
        QImage face(51, 43, QImage::Format_RGB32);
        face.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // image becomes a pixmap.
        QPainter(&face).fillRect(20, 16, 10, 10, Qt::black);
        box.setPicture(QPixmap::fromImage(face), "1");
        window.show();
        // hasFocus() is true only in the active window, so it is not enough to wait until the
        // window appears.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        const QImage unfocused = box.grab().toImage();

        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(box.hasFocus());
        const QImage focused = box.grab().toImage();
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                QCOMPARE(focused.pixelColor(PictureBox::border + x, PictureBox::border + y),
                         face.pixelColor(x, y));
            }
        }
        QCOMPARE(focused, unfocused); // the border too
    }

    // The border is Qt's own sunken panel of two pixels, at the screen's scale and in any
    // colours, to the device pixel, with nothing of the box drawn over it; what lies under the
    // box shows only where it shows under Qt's panel (from Qt 6.8, the last column or row of
    // device pixels where the box's device size is not whole). Run at several scales (see
    // CMakeLists.txt).
    void theBorderIsQtsOwnSunkenPanel_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        // Odd and even sides behave differently at fractional scales: 55 * 1.5 = 82.5 device
        // pixels, but 56 * 1.5 = 84. The smallest box has an inside of just 6 by 4.
        for (const QSize size : {QSize(55, 47), QSize(56, 48), QSize(49, 49), QSize(10, 8)}) {
            for (const bool dark : {false, true}) {
                QTest::addRow("%dx%d%s", size.width(), size.height(), dark ? ", dark" : "")
                    << size << dark;
            }
        }
    }
    void theBorderIsQtsOwnSunkenPanel() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QPalette colours = QApplication::palette();
        if (dark) {
            colours.setColor(QPalette::Light, QColor(90, 90, 100));
            colours.setColor(QPalette::Dark, QColor(20, 20, 24));
        }
        const QColor under(Qt::magenta); // what would show through a gap
        colours.setColor(QPalette::Window, under);
        QWidget window;
        window.setPalette(colours);
        window.resize(200, 200);
        PictureBox box(&window, QRect(QPoint(0, 0), size), false);
        // Lies exactly over the box, but grab() renders a widget with its children and without its
        // siblings, so the two images do not mix.
        QFrame qtPanel(&window);
        qtPanel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        qtPanel.setLineWidth(PictureBox::border);
        qtPanel.setGeometry(QRect(QPoint(0, 0), size));
        const QImage ours = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage qts = qtPanel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ours.size(), qts.size());
        const qreal scale = ours.devicePixelRatio();
        const QRectF inside = box.contentsRect();
        for (int y = 0; y < ours.height(); ++y) {
            for (int x = 0; x < ours.width(); ++x) {
                // Places the centre of the device pixel in logical coordinates and skips the
                // inside, which leaves the border to compare. At scale 1.5, column 2 has its
                // centre at 2.5 / 1.5 = 1.67, within the border of 2; column 3 has it at 3.5 / 1.5
                // = 2.33, past the border.
                if (inside.contains(QPointF(x + 0.5, y + 0.5) / scale)) {
                    continue;
                }
                const QColor pixel = ours.pixelColor(x, y);
                const QColor expected = qts.pixelColor(x, y);
                QVERIFY2(pixel == expected,
                         qPrintable(QStringLiteral("at %1: device pixel (%2, %3) is %4, not %5")
                                        .arg(scale)
                                        .arg(x)
                                        .arg(y)
                                        .arg(pixel.name(), expected.name())));
            }
        }
    }

    void takesTheFocusOnlyWhenVisible() {
        QWidget window;
        PictureBox shown(&window, {0, 0, 10, 10}, false);
        PictureBox hidden(&window, {0, 0, 10, 10}, false);
        // Hidden before the window is shown: showing a parent does not show children that were
        // hidden explicitly.
        hidden.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        shown.setFocus();
        QVERIFY(shown.hasFocus());
        hidden.setFocus();
        QVERIFY(!hidden.hasFocus());
    }

    // A picture from a file is drawn pixel for pixel, the first time and again from the file,
    // around a label placed on it; once drawn, the box holds none of its pixels.
    void aPictureFromItsFileDrawsTheSameEveryTime() {
        QWidget window;
        PictureBox box(&window, {0, 0, 300, 200}, false);
        QLabel label("Dados...", box.inside());
        label.setAutoFillBackground(true);
        label.setGeometry(100, 50, 60, 20);
        box.setPictureFile(":/start.jpg", {});
        const QImage start = QImage(":/start.jpg").convertToFormat(QImage::Format_RGB32);
        // A cacheKey identifies a pixmap's data, so equal keys mean that both calls return the
        // same decoded picture.
        QCOMPARE(box.picture().cacheKey(), box.picture().cacheKey()); // held until drawn
        // The first round draws the picture still held; the second has to read the file again.
        for (int drawing = 1; drawing <= 2; ++drawing) {
            const QImage shown =
                box.grab(box.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), QSize(296, 196));
            // The label covers columns 100 to 159 and rows 50 to 69. The four rectangles leave out
            // just that: 50 + 20 + 126 = 196 rows, 100 + 60 + 136 = 296 columns.
            QCOMPARE(shown.copy(0, 0, 296, 50), start.copy(0, 0, 296, 50));       // above the label
            QCOMPARE(shown.copy(0, 70, 296, 126), start.copy(0, 70, 296, 126));   // below it
            QCOMPARE(shown.copy(0, 50, 100, 20), start.copy(0, 50, 100, 20));     // left of it
            QCOMPARE(shown.copy(160, 50, 136, 20), start.copy(160, 50, 136, 20)); // right of it
        }
        QVERIFY(box.picture().cacheKey() != box.picture().cacheKey()); // decoded at each call
        QCOMPARE(box.picture().toImage().convertToFormat(QImage::Format_RGB32), start);
    }
};

// Supplies a main() with a QApplication, which widgets and pixmaps need. The .moc file is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(PictureBoxTest)
#include "picturebox_test.moc"
