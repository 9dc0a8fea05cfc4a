// The pictures built into the program, read back from its resources.

#include "pips.h"

#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Pure white is reserved for the pips: faceLayout fails on a white pixel anywhere else.
constexpr QRgb pipWhite = qRgb(255, 255, 255);
constexpr QRgb lightLine = qRgb(241, 239, 226);
constexpr QRgb darkLine = qRgb(113, 111, 100);

// Format_RGB32 makes pixel() report an alpha of 255, so colours compare directly with the qRgb
// constants above. A picture that fails to load stays null through the conversion.
QImage face(int value) {
    return QImage(QStringLiteral(":/faces/face%1.bmp").arg(value))
        .convertToFormat(QImage::Format_RGB32);
}

// Qt takes the "@2x" in the file name as a device pixel ratio of 2, which sharpFaceLayout checks.
QImage sharpFace(int value) {
    return QImage(QStringLiteral(":/faces/face%1@2x.bmp").arg(value));
}

// A pip is a disc of radius 4, tested on squared distances to stay in whole numbers: an offset of
// (4, 0) gives 16 and is on the pip, (3, 3) gives 18 and is off it.
bool onPip(int value, QPoint p) {
    for (const QPoint& centre : pipCentres(value)) {
        const QPoint d = p - centre;
        if (d.x() * d.x() + d.y() * d.y() <= 16) {
            return true;
        }
    }
    return false;
}

bool isEven(int value) {
    return value % 2 == 0;
}

// Inside the edge lines and off the pips: where the flame texture shows.
bool onTexture(int value, QPoint p, QSize size) {
    // Even faces have a dark line along the left and top; the light line takes the bottom row of
    // odd and even faces alike. The right side has no line, so x needs no upper test.
    const int edge = isEven(value) ? 1 : 0;
    return p.x() >= edge && p.y() >= edge && p.y() < size.height() - 1 && !onPip(value, p);
}

// Tests compare these texts instead of raw colour values so that a failure shows the channels.
QString describe(QRgb colour) {
    return QStringLiteral("(%1, %2, %3, alpha %4)")
        .arg(qRed(colour))
        .arg(qGreen(colour))
        .arg(qBlue(colour))
        .arg(qAlpha(colour));
}

// The white areas of a picture, each as its pixel count and the mean of its pixels' places.
struct Area {
    int pixels = 0;
    QPointF centre;
};

QList<Area> whiteAreas(const QImage& image) {
    QList<Area> areas;
    // With weights of 1 and 0 an area's weight is its count of pure white pixels; a pixel even
    // slightly off white adds nothing.
    const auto white = [](QRgb colour) { return colour == pipWhite ? 1.0 : 0.0; };
    for (const WeightedArea& area : weightedAreas(image, white)) {
        // Centred on pixel places, as the pip table gives them, not on their middles.
        areas.append({qRound(area.weight), area.centre - QPointF(0.5, 0.5)});
    }
    return areas;
}

// The share of pixels in the rectangle that are plainly red, as the dice are.
double redShare(const QImage& image, const QRect& area) {
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            // (70, 20, 20) counts, as 70 exceeds both 60 and 20 * 2 + 20; (200, 100, 0) does not,
            // as 200 is below 220. The floor of 60 keeps out near-black noise such as (30, 4, 4).
            if (qRed(c) > 60 && qRed(c) > qGreen(c) * 2 + 20 && qRed(c) > qBlue(c) * 2 + 20) {
                ++red;
            }
        }
    }
    // The rectangle must not be empty, or this divides zero by zero; photographs() skips its null
    // rectangles for that reason.
    return double(red) / (area.width() * area.height());
}

} // namespace

// Qt Test runs each test slot once for each row added by the slot of the same name ending in
// _data. QFETCH finds a column by the variable's name and type, so both must agree with addColumn.
class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void faceLayout_data();
    void faceLayout();
    void facesShareOneBackground_data();
    void facesShareOneBackground();
    void sharpFaceLayout_data();
    void sharpFaceLayout();
    void sharpFacesShowTheSameFlamesFiner_data();
    void sharpFacesShowTheSameFlamesFiner();
    void photographs_data();
    void photographs();
    void icon_data();
    void icon();
};

// Even faces are one pixel wider and higher, which makes room for their dark left and top lines.
void PicturesTest::faceLayout_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("size");
    for (int value = 1; value <= 6; ++value) {
        QTest::addRow("face %d", value) << value << (isEven(value) ? QSize(52, 44) : QSize(51, 43));
    }
}

void PicturesTest::faceLayout() {
    QFETCH(int, value);
    QFETCH(QSize, size);
    const QImage image = face(value);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);

    const int bottom = size.height() - 1;
    long sum[3] = {0, 0, 0};
    long textured = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPoint p(x, y);
            const QRgb colour = image.pixel(p);
            // The test works both ways: a white pixel off the pips fails, and so does a pixel on a
            // pip that is not white.
            if ((colour == pipWhite) != onPip(value, p)) {
                QFAIL(qPrintable(
                    QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(describe(colour))));
            }
            // Tested before the bottom row because the two lines meet at the lower left corner of
            // an even face, where the dark one wins.
            const bool onDarkLine = isEven(value) && (x == 0 || y == 0);
            if (onDarkLine) {
                QCOMPARE(describe(colour), describe(darkLine));
            } else if (y == bottom) {
                QCOMPARE(describe(colour), describe(lightLine));
            } else if (onTexture(value, p, size)) {
                QVERIFY2(
                    colour != darkLine && colour != lightLine,
                    qPrintable(QStringLiteral("edge colour inside at (%1, %2)").arg(x).arg(y)));
                sum[0] += qRed(colour);
                sum[1] += qGreen(colour);
                sum[2] += qBlue(colour);
                ++textured;
            }
        }
    }
    // The mean colour of the texture alone, without lines and pips, which would shift it. Each
    // channel may be 15 off, so red must average between 146 and 176.
    const int expected[3] = {161, 30, 20};
    for (int channel = 0; channel < 3; ++channel) {
        const double mean = double(sum[channel]) / double(textured);
        QVERIFY2(qAbs(mean - expected[channel]) <= 15,
                 qPrintable(QStringLiteral("channel %1 averages %2").arg(channel).arg(mean)));
    }
}

void PicturesTest::facesShareOneBackground_data() {
    QTest::addColumn<int>("odd");
    QTest::addColumn<int>("even");
    // Pairing each odd face with each even one gives nine rows and ties the six backgrounds
    // together.
    for (int odd : {1, 3, 5}) {
        for (int even : {2, 4, 6}) {
            QTest::addRow("face %d in face %d", odd, even) << odd << even;
        }
    }
}

// An even face is an odd face's background moved one pixel right and down, inside a dark edge.
void PicturesTest::facesShareOneBackground() {
    QFETCH(int, odd);
    QFETCH(int, even);
    const QImage small = face(odd);
    const QImage large = face(even);
    int compared = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QPoint p(x, y);
            // Pixel (0, 0) of the odd face meets (1, 1) of the even one, the first inside its dark
            // lines. The light bottom rows meet too: row 42 of 43 against row 43 of 44.
            const QPoint shifted = p + QPoint(1, 1);
            // A pip in either face hides the background there, so the pair tells nothing.
            if (onPip(odd, p) || onPip(even, shifted)) {
                continue;
            }
            if (small.pixel(p) != large.pixel(shifted)) {
                QFAIL(
                    qPrintable(QStringLiteral("(%1, %2) is %3 but %4 below right of it")
                                   .arg(x)
                                   .arg(y)
                                   .arg(describe(small.pixel(p)), describe(large.pixel(shifted)))));
            }
            ++compared;
        }
    }
    // Guards against passing with little compared: of the 51 * 43 = 2193 pixels, at least 1097
    // must have been. Null images fail here as well, since 0 is not above 0.
    QVERIFY(compared > small.width() * small.height() / 2);
}

void PicturesTest::sharpFaceLayout_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPointF>>("centres"); // the plain face's centres doubled, plus 0.5
    // A plain pixel at 25 covers the sharp pixels 50 and 51, whose mean place is 50.5; hence the
    // added half.
    QTest::newRow("face 1") << 1 << QSize(102, 86) << QList<QPointF>{{50.5, 42.5}};
    QTest::newRow("face 2") << 2 << QSize(104, 88) << QList<QPointF>{{20.5, 18.5}, {84.5, 70.5}};
    QTest::newRow("face 3") << 3 << QSize(102, 86)
                            << QList<QPointF>{{18.5, 16.5}, {50.5, 42.5}, {84.5, 68.5}};
    QTest::newRow("face 4") << 4 << QSize(104, 88)
                            << QList<QPointF>{
                                   {20.5, 18.5}, {82.5, 18.5}, {20.5, 72.5}, {84.5, 70.5}};
    QTest::newRow("face 5")
        << 5 << QSize(102, 86)
        << QList<QPointF>{{18.5, 16.5}, {82.5, 16.5}, {50.5, 42.5}, {18.5, 70.5}, {84.5, 68.5}};
    QTest::newRow("face 6") << 6 << QSize(104, 88)
                            << QList<QPointF>{{20.5, 18.5}, {82.5, 18.5}, {20.5, 46.5},
                                              {84.5, 42.5}, {20.5, 72.5}, {84.5, 70.5}};
}

// Twice the pixels of the plain face in each direction, drawn from the same geometry: pips of
// twice the radius round the same points, lines twice as wide.
void PicturesTest::sharpFaceLayout() {
    QFETCH(int, value);
    QFETCH(QSize, size);
    QFETCH(QList<QPointF>, centres);
    const QImage image = sharpFace(value).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    // Both variants must take the same room in a window, whatever their pixel count.
    QCOMPARE(image.deviceIndependentSize(), QSizeF(face(value).size()));

    QList<Area> pips = whiteAreas(image);
    // Equal lengths are needed before the loop below indexes both lists with one counter.
    QCOMPARE(pips.size(), centres.size());
    const auto rowByRow = [](QPointF a, QPointF b) {
        return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
    };
    // Both lists are put in the same order so that equal indexes mean the same pip, without
    // relying on the order in which the areas were found.
    std::sort(pips.begin(), pips.end(),
              [&](const Area& a, const Area& b) { return rowByRow(a.centre, b.centre); });
    std::sort(centres.begin(), centres.end(), rowByRow);
    for (qsizetype i = 0; i < pips.size(); ++i) {
        // One quarter of the disc has rows of 8, 8, 8, 7, 7, 6, 5 and 3 pixels, 52 together, and
        // four quarters make 208.
        QCOMPARE(pips[i].pixels, 208); // a disc of radius 8 round a pixel corner
        const QPointF off = pips[i].centre - centres[i];
        // The tolerance covers just the rounding of the mean; a pip moved by a single pixel fails.
        QVERIFY2(qAbs(off.x()) < 1e-9 && qAbs(off.y()) < 1e-9,
                 qPrintable(QStringLiteral("pip %1 centred at (%2, %3)")
                                .arg(i)
                                .arg(pips[i].centre.x())
                                .arg(pips[i].centre.y())));
    }

    // Lines are two pixels wide here. As in the plain face, the dark edge is tested first, so it
    // wins where it meets the light one.
    const int edge = isEven(value) ? 2 : 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            const QString where =
                QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(describe(colour));
            if (x < edge || y < edge) {
                QVERIFY2(colour == darkLine, qPrintable(where));
            } else if (y >= size.height() - 2) {
                QVERIFY2(colour == lightLine, qPrintable(where));
            } else {
                // Pip pixels get here too and pass, since white is neither line colour.
                QVERIFY2(colour != darkLine && colour != lightLine, qPrintable(where));
            }
        }
    }
}

void PicturesTest::sharpFacesShowTheSameFlamesFiner_data() {
    QTest::addColumn<int>("value");
    for (int value = 1; value <= 6; ++value) {
        QTest::addRow("face %d", value) << value;
    }
}

// Each plain texture pixel is close to the four sharp pixels over the same place, and those
// four differ among themselves: the same flames with more detail, not an enlarged copy.
void PicturesTest::sharpFacesShowTheSameFlamesFiner() {
    QFETCH(int, value);
    const QImage plain = face(value);
    const QImage sharp = sharpFace(value).convertToFormat(QImage::Format_RGB32);
    long difference = 0;
    int blocks = 0;
    int uneven = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QPoint p(x, y);
            // Pixels beside a pip are left out because the finer disc reaches into their blocks.
            // At offset (3, 3) a plain pixel is off the pip, yet its nearest sharp pixel lies
            // (5.5, 5.5) from the centre, and 60.5 is within 8 squared.
            if (!onTexture(value, p, plain.size()) || onPip(value, p + QPoint(1, 0)) ||
                onPip(value, p - QPoint(1, 0)) || onPip(value, p + QPoint(0, 1)) ||
                onPip(value, p - QPoint(0, 1))) {
                continue;
            }
            // The plain pixel (x, y) covers the 2 by 2 block that starts at (2x, 2y).
            const std::array<QRgb, 4> four{sharp.pixel(2 * x, 2 * y), sharp.pixel(2 * x + 1, 2 * y),
                                           sharp.pixel(2 * x, 2 * y + 1),
                                           sharp.pixel(2 * x + 1, 2 * y + 1)};
            const QRgb one = plain.pixel(p);
            for (const unsigned shift : {16u, 8u, 0u}) { // red, green, blue
                const auto channel = [shift](QRgb colour) { return int(colour >> shift & 0xffu); };
                int sum = 0;
                for (QRgb colour : four) {
                    sum += channel(colour);
                }
                // Comparing the sum of four with four times the plain value avoids a division that
                // would round. Sharp values of 100, 104, 96 and 104 against a plain 100 add 404 -
                // 400 = 4, one level on average.
                difference += qAbs(sum - 4 * channel(one));
            }
            ++blocks;
            // Plain pixel doubling would make the four equal in each block and leave this count at
            // 0.
            if (four[0] != four[1] || four[0] != four[2] || four[0] != four[3]) {
                ++uneven;
            }
        }
    }
    // Undoes the factor of four and averages over three channels. If no block was compared this is
    // NaN, which fails the check below.
    const double meanDifference = double(difference) / (4.0 * 3.0 * blocks);
    QVERIFY2(meanDifference < 4, qPrintable(QString::number(meanDifference)));
    QVERIFY2(uneven > blocks * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(uneven).arg(blocks)));
}

void PicturesTest::photographs_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale"); // the picture's pixels to a device-independent pixel
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("groundAt"); // a pixel of the plain ground around the dice
    QTest::addColumn<QRgb>("ground");
    QTest::addColumn<QRect>("shownPart"); // what the window shows of it, where dice must be
    QTest::addColumn<QRect>("keptClear"); // where no die may lie

    // In device-independent pixels; the double-resolution variants have twice as many.
    for (const auto& [scale, suffix] : {std::pair{1, ""}, std::pair{2, "@2x"}}) {
        // The columns after the scale stay in device-independent pixels for both variants;
        // photographs() multiplies them. An empty QRect() in the last column means that no part
        // has to be clear of dice.
        QTest::addRow("start%s", suffix)
            << QStringLiteral(":/start%1.jpg").arg(suffix) << scale << QSize(400, 292)
            << QPoint(0, 0) << qRgb(0, 0, 0) << QRect(0, 0, 400, 292) << QRect(296, 248, 104, 44);
        QTest::addRow("falling%s", suffix)
            << QStringLiteral(":/falling%1.jpg").arg(suffix) << scale << QSize(285, 242)
            << QPoint(0, 0) << qRgb(255, 255, 255) << QRect(0, 0, 188, 197) << QRect();
        // (0, 268) is the lower left pixel of a picture 269 high; doubled it becomes (0, 536),
        // still inside the 538 rows.
        QTest::addRow("standing%s", suffix)
            << QStringLiteral(":/standing%1.jpg").arg(suffix) << scale << QSize(279, 269)
            << QPoint(0, 268) << qRgb(0, 0, 0) << QRect(0, 0, 133, 157) << QRect();
    }
}

void PicturesTest::photographs() {
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(QSize, size);
    QFETCH(QPoint, groundAt);
    QFETCH(QRgb, ground);
    QFETCH(QRect, shownPart);
    QFETCH(QRect, keptClear);
    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size * scale);
    QCOMPARE(image.devicePixelRatio(), qreal(scale));
    // Origin and size are scaled separately because a QRect's bottom right corner is inclusive and
    // would come out short if multiplied. (296, 248) with size 104 by 44 becomes (592, 496) with
    // size 208 by 88.
    const auto inPixels = [scale](QRect area) {
        return QRect(area.topLeft() * scale, area.size() * scale);
    };

    const QRgb seen = image.pixel(groundAt * scale);
    constexpr int slack = 40; // for the dark table's sheen and the JPEG's noise
    QVERIFY2(qAbs(qRed(seen) - qRed(ground)) <= slack &&
                 qAbs(qGreen(seen) - qGreen(ground)) <= slack &&
                 qAbs(qBlue(seen) - qBlue(ground)) <= slack,
             qPrintable(describe(seen)));
    // More than a tenth of the visible part must be red, so a picture whose dice lie outside the
    // window's crop fails.
    QVERIFY2(redShare(image, inPixels(shownPart)) > 0.1, "the part shown has hardly any die in it");
    // The share of a null rectangle would be NaN, which does not equal 0.
    if (!keptClear.isNull()) {
        QCOMPARE(redShare(image, inPixels(keptClear)), 0.0);
    }
}

// The rows also fix the order of the images inside the icon file, since each is fetched by its
// index.
void PicturesTest::icon_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("mostColours");
    QTest::addColumn<QList<QRgb>>("drawnIn");

    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb cyan = qRgb(0, 255, 255);
    QTest::newRow("32 two-colour") << 0 << 32 << 2 << QList<QRgb>{black, white};
    QTest::newRow("32 sixteen-colour") << 1 << 32 << 16 << QList<QRgb>{black, white, cyan};
    QTest::newRow("16 sixteen-colour") << 2 << 16 << 16 << QList<QRgb>{black, white, cyan};
}

void PicturesTest::icon() {
    QFETCH(int, index);
    QFETCH(int, side);
    QFETCH(int, mostColours);
    QFETCH(QList<QRgb>, drawnIn);
    QImageReader reader(":/zambelo.ico");
    QCOMPARE(reader.imageCount(), 3);
    QVERIFY(reader.jumpToImage(index));
    // A format with alpha for each pixel lets images of different colour depths go through the
    // same checks. The conversion keeps a failed read null, so the next line still catches it.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(side, side));

    QSet<QRgb> opaque;
    int transparent = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb colour = image.pixel(x, y);
            // A pixel is either opaque or fully transparent; anything between fails the comparison
            // in the other branch.
            if (qAlpha(colour) == 255) {
                opaque.insert(colour);
            } else {
                QCOMPARE(qAlpha(colour), 0);
                ++transparent;
            }
        }
    }
    // The limit is an upper bound on the distinct opaque colours, while the loop below requires
    // that the named ones really occur.
    QVERIFY2(opaque.size() <= mostColours, qPrintable(QString::number(opaque.size())));
    for (QRgb colour : drawnIn) {
        QVERIFY2(opaque.contains(colour), qPrintable(describe(colour)));
    }
    // More than an eighth must be see-through: over 128 pixels at side 32, over 32 at side 16.
    QVERIFY(transparent > side * side / 8);
    // Transparent corners rule out an icon drawn on a filled square.
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)}) {
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }
}

// Supplies main(). The moc output is included below because a Q_OBJECT class defined in a source
// file needs its generated code in the same translation unit.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
