// The windows on denser screens, run with QT_SCALE_FACTOR set (see CMakeLists.txt): at twice
// the density every picture shows one device pixel per pixel of its double-resolution variant;
// at one and a half the double-resolution faces are scaled down smoothly, so that all pips come
// out alike; at either the layout stays the one of 96 dots per inch.
#include "controlnames.h"
#include "game.h"
#include "label.h"
#include "picturebox.h"
#include "pips.h"
#include "pushbutton.h"
#include "scriptedgenerator.h"
#include "testing.h"
#include "textfield.h"

#include <QList>
#include <QPointF>

#include <algorithm>
#include <utility>

namespace {

// How far a device pixel is towards pip white, 0 to 1, by its least channel: 42 at most in the
// flames, 100 in the dark edge line, 255 in a pip. (The light line along the bottom is near
// white too: the pips are looked for above it.)
double whiteness(QRgb colour) {
    const int least = std::min({qRed(colour), qGreen(colour), qBlue(colour)});
    return std::clamp((least - 100) / 155.0, 0.0, 1.0);
}

// A pip as drawn: its area in device pixels, weighted by whiteness, and its weighted centre.
struct Pip {
    double area = 0;
    QPointF centre;
};

// The pips drawn in an area of the image: areas of pixels with some whiteness, joined side by
// side; centres in device pixels of the whole image.
QList<Pip> pipsIn(QImage whole, QRect area) {
    whole.setDevicePixelRatio(1); // so that the area is in device pixels
    QList<Pip> pips;
    for (const WeightedArea& pip : weightedAreas(whole.copy(area), whiteness)) {
        pips.append({pip.weight, pip.centre + area.topLeft()});
    }
    std::sort(pips.begin(), pips.end(), [](const Pip& a, const Pip& b) {
        return a.centre.y() < b.centre.y() - 1 ||
               (qAbs(a.centre.y() - b.centre.y()) <= 1 && a.centre.x() < b.centre.x());
    });
    return pips;
}

QString describe(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// F2 after a play that throws the given dice.
struct Played {
    explicit Played(std::vector<int> dice) : generator(std::move(dice)), game(generator) {
        game.decimalSeparator = ",";
        find<QAbstractButton>(game.windows.refer(F2), names::jogar)->click();
    }
    ScriptedGenerator generator;
    Game game;
    Window& f2() { return game.windows.refer(F2); }
};

} // namespace

class DensityTest : public QObject {
    Q_OBJECT

  private slots:
    void facesAtTwiceTheDensity_data();
    void facesAtTwiceTheDensity();
    void photographsAtTwiceTheDensity_data();
    void photographsAtTwiceTheDensity();
    void facesAtOneAndAHalfTimesTheDensity_data();
    void facesAtOneAndAHalfTimesTheDensity();
    void windowsDecodeTheDoubleResolutionPictures();
};

#define REQUIRE_SCALE(scale)                                                                       \
    if (qGuiApp->devicePixelRatio() != (scale)) {                                                  \
        QSKIP("needs QT_SCALE_FACTOR=" #scale);                                                    \
    }

void DensityTest::facesAtTwiceTheDensity_data() {
    QTest::addColumn<std::vector<int>>("dice");
    QTest::addColumn<QSize>("boxSize");          // device-independent, as at 96 dots per inch
    QTest::addColumn<QList<QPointF>>("centres"); // in device pixels of the box, its border included
    // Twice the middle of the plain centre pixel, 4 device pixels of border in: 2 × (c + ½) + 4.
    QTest::newRow("1") << std::vector<int>{1} << QSize(55, 47) << QList<QPointF>{{55, 47}};
    QTest::newRow("2") << std::vector<int>{2} << QSize(56, 48)
                       << QList<QPointF>{{25, 23}, {89, 75}};
    QTest::newRow("3") << std::vector<int>{3} << QSize(55, 47)
                       << QList<QPointF>{{23, 21}, {55, 47}, {89, 73}};
    QTest::newRow("4") << std::vector<int>{4} << QSize(56, 48)
                       << QList<QPointF>{{25, 23}, {87, 23}, {89, 75}, {25, 77}};
    QTest::newRow("5") << std::vector<int>{5} << QSize(55, 47)
                       << QList<QPointF>{{23, 21}, {87, 21}, {55, 47}, {89, 73}, {23, 75}};
    QTest::newRow("6") << std::vector<int>{6} << QSize(56, 48)
                       << QList<QPointF>{{25, 23}, {87, 23}, {89, 47},
                                         {25, 51}, {89, 75}, {25, 77}};
}

// Each face box holds its face's double-resolution picture one device pixel to a picture
// pixel, with its pips whole round their points; the box keeps its size at 96 dots per inch.
void DensityTest::facesAtTwiceTheDensity() {
    REQUIRE_SCALE(2)
    QFETCH(std::vector<int>, dice);
    QFETCH(QSize, boxSize);
    QFETCH(QList<QPointF>, centres);
    Played played(dice);
    const QImage sharp(QStringLiteral(":/faces/face%1@2x.bmp").arg(dice.front()));
    for (const char* name : faceBoxes) {
        auto* box = find<PictureBox>(played.f2(), name);
        QCOMPARE(box->size(), boxSize);
        const QImage drawn = picture(box);
        QCOMPARE(drawn.size(), boxSize * 2);

        const QRect inside(QPoint(4, 4), sharp.size());
        QVERIFY2(drawn.copy(inside).convertToFormat(QImage::Format_RGB32) ==
                     sharp.convertToFormat(QImage::Format_RGB32),
                 "the face is not drawn pixel for pixel");

        const QList<Pip> pips = pipsIn(drawn, inside.adjusted(0, 0, 0, -2));
        QCOMPARE(pips.size(), centres.size());
        for (qsizetype i = 0; i < pips.size(); ++i) {
            QCOMPARE(pips[i].area, 208.0); // hard-edged discs of radius 8
            QVERIFY2((pips[i].centre - centres[i]).manhattanLength() < 1e-9,
                     qPrintable(describe(pips[i].centre)));
        }
    }
}

void DensityTest::photographsAtTwiceTheDensity_data() {
    QTest::addColumn<const WindowDefinition*>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("shown"); // of the picture, in its device-independent pixels
    // Above the label "Dados...", which lies over the start picture.
    QTest::newRow("start") << &F1 << names::Picture1 << ":/start@2x.jpg" << QRect(0, 0, 400, 248);
    QTest::newRow("falling") << &F2 << names::Picture2 << ":/falling@2x.jpg"
                             << QRect(0, 0, 285, 197);
    QTest::newRow("standing") << &F2 << names::Picture1 << ":/standing@2x.jpg"
                              << QRect(0, 0, 133, 157);
}

void DensityTest::photographsAtTwiceTheDensity() {
    REQUIRE_SCALE(2)
    QFETCH(const WindowDefinition*, window);
    QFETCH(QString, box);
    QFETCH(QString, path);
    QFETCH(QRect, shown);
    ScriptedGenerator dice({1});
    Game game(dice);
    auto* pictureBox = find<PictureBox>(game.windows.refer(*window), qPrintable(box));
    QImage inside = pictureBox->grab(pictureBox->contentsRect())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
    QImage sharp = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(inside.size(), pictureBox->contentsRect().size() * 2);
    inside.setDevicePixelRatio(1);
    sharp.setDevicePixelRatio(1);
    const QRect device(shown.topLeft() * 2, shown.size() * 2);
    QVERIFY2(inside.copy(device) == sharp.copy(device),
             "the photograph is not drawn pixel for pixel");
}

void DensityTest::facesAtOneAndAHalfTimesTheDensity_data() {
    QTest::addColumn<int>("value");
    for (int value = 1; value <= 6; ++value) {
        QTest::addRow("%d", value) << value;
    }
}

// Every pip comes out the same size and round its own point, 1.5 device pixels to a plain
// picture pixel from the inside's corner, 3 device pixels in.
void DensityTest::facesAtOneAndAHalfTimesTheDensity() {
    REQUIRE_SCALE(1.5)
    QFETCH(int, value);
    Played played({value});
    auto* box = find<PictureBox>(played.f2(), names::p1);
    QCOMPARE(box->size(), value % 2 == 0 ? QSize(56, 48) : QSize(55, 47));
    // The inside from 3 device pixels in, above the light line along the bottom.
    const QList<Pip> pips = pipsIn(picture(box), QRect(3, 3, 76, value % 2 == 0 ? 63 : 62));
    const QList<QPoint> plain = pipCentres(value);
    QCOMPARE(pips.size(), plain.size());
    QList<QPointF> expected;
    for (const QPoint p : plain) {
        expected.append(QPointF(3, 3) + 1.5 * (QPointF(p) + QPointF(0.5, 0.5)));
    }
    std::sort(expected.begin(), expected.end(), [](QPointF a, QPointF b) {
        return a.y() < b.y() - 1 || (qAbs(a.y() - b.y()) <= 1 && a.x() < b.x());
    });
    const auto [smallest, largest] = std::minmax_element(
        pips.begin(), pips.end(), [](const Pip& a, const Pip& b) { return a.area < b.area; });
    QVERIFY2(largest->area - smallest->area < 1,
             qPrintable(QStringLiteral("pips of %1 to %2").arg(smallest->area).arg(largest->area)));
    for (qsizetype i = 0; i < pips.size(); ++i) {
        // A disc of radius 6 device pixels covers 113; its blended rim counts for a little less.
        QVERIFY2(pips[i].area > 108 && pips[i].area < 116,
                 qPrintable(QString::number(pips[i].area)));
        const QPointF off = pips[i].centre - expected[i];
        QVERIFY2(qAbs(off.x()) < 0.1 && qAbs(off.y()) < 0.1,
                 qPrintable(describe(pips[i].centre) + " for " + describe(expected[i])));
    }
}

// At either density, building a window decodes the double-resolution variants of its pictures:
// the start picture in F1, the six faces and the two photographs in F2.
void DensityTest::windowsDecodeTheDoubleResolutionPictures() {
    ScriptedGenerator dice({1});
    Game game(dice);
    for (const auto& [window, pictures] : {std::pair{&F1, 1}, std::pair{&F2, 8}}) {
        int decoded = 0;
        for (const PictureBox* box : game.windows.refer(*window).findChildren<PictureBox*>()) {
            if (!box->picture().isNull()) {
                QCOMPARE(box->picture().devicePixelRatio(), 2.0);
                ++decoded;
            }
        }
        QCOMPARE(decoded, pictures);
    }
}

QTEST_MAIN(DensityTest)
#include "density_test.moc"
