/*
 * Builds a Window from a small constant definition, and captions in bare Label objects, and checks
 * what comes out: places, colours, fonts, stacking, drawing, focus and clicks. The definition
 * `sample` is the shared input, so its numbers come back in the expectations: moving a control, or
 * changing its colour or tab index, means working out the pixels and orders tested below again.
 * The test runner calls init() before a test or data row and cleanup() after it, so every run
 * starts with a newly built window. Tests of drawing grab images without showing the window, while
 * those of keys and focus must first show it and wait until it is active.
 */
#include "colours.h"
#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "testing.h"
#include "textfield.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The handler stored for "cgo". It can stay empty, because the tests compare which handler a click
// hands over and do not run it.
void noop(HandlerContext&) {}

// Families the desktop may lack, each with one that Debian ships standing in.
constexpr Font arial(double points) {
    return {.family = "Arial", .points = points, .standIn = "Liberation Sans"};
}
constexpr Font arialBold(double points) {
    return {.family = "Arial", .points = points, .bold = true, .standIn = "Liberation Sans"};
}

// What happens to a label between two drawings.
using LabelChange = std::function<void(Label& label)>;

// A small window: labels under windowed controls, a hidden box, a locked field,
// tab indices out of stored order.
constexpr std::array sample{
    Control{.kind = Kind::Picture,
            .name = "pred",
            .place = {1500, 1500, 900, 900},
            .background = 0x000000FF,
            .tabIndex = 5},
    Control{.kind = Kind::Picture,
            .name = "pgreen",
            .place = {1800, 1800, 900, 900},
            .background = 0x0000FF00,
            .tabIndex = 6},
    Control{.kind = Kind::Picture,
            .name = "phidden",
            .place = {0, 0, 300, 300},
            .tabIndex = 1,
            .hidden = true},
    Control{.kind = Kind::Field,
            .name = "tlocked",
            .place = {150, 3000, 1500, 450},
            .font = arial(12),
            .background = 0x80000006,
            .foreground = 0x8000000D,
            .align = Align::Centre,
            .tabIndex = 4,
            .locked = true},
    Control{.kind = Kind::Field,
            .name = "tfree",
            .place = {150, 3600, 1500, 450},
            .font = arial(9.75),
            .tabIndex = 3},
    Control{.kind = Kind::Button,
            .name = "cgo",
            .caption = "Vai",
            .place = {150, 300, 1500, 450},
            .font = arialBold(11.25),
            .tabIndex = 2,
            .click = noop},
    Control{.kind = Kind::Caption,
            .name = "lover",
            .caption = "por baixo",
            .place = {150, 3000, 3000, 450},
            .font = arial(12),
            .background = 0x00000080,
            .foreground = 0x00FFFFFF,
            .tabIndex = 0},
    Control{.kind = Kind::Caption,
            .name = "lwrap",
            .caption = "uma duas três quatro cinco seis sete oito nove dez onze doze treze catorze "
                       "quinze dezasseis",
            .place = {4500, 300, 900, 810},
            .font = {.family = "Berlin Sans FB", .points = 12, .standIn = "Dosis"},
            .background = 0x80000007,
            .foreground = 0x80000014,
            .tabIndex = 7},
};

// Colours with the top bit set stand for an entry of the desktop's palette, the others are plain
// blue-green-red values. The background 0x80000012 is the button text colour, black in the default
// palette: labelsWrapAtWordsAndCutTheLastLineAtTheBottomEdge relies on this dark ground when it
// looks for light ink below a label.
constexpr WindowDefinition sampleWindow{.name = "sample",
                                        .caption = "ZAMBELO - Amostra",
                                        .background = 0x80000012,
                                        .foreground = 0x8000000E,
                                        .width = 6000,
                                        .height = 4500,
                                        .controls = sample};

// A Window is constructed with this list beside its own definition; here the list holds the sample
// alone.
constexpr std::array sampleWindows{&sampleWindow};

// Compares by the sum of the three channel differences, which must stay under 12: (250, 4, 2)
// still counts as (255, 0, 0), with 5 + 4 + 2 = 11, but (249, 4, 2) does not.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           12;
}

} // namespace

// Lets a LabelChange travel as a column of test data, through addColumn and QFETCH. The macro has
// to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(LabelChange)

class BuilderTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test function and again before each of its data rows, so a change one row
    // makes to the window cannot reach the next.
    void init() { m_window = new Window(sampleWindow, sampleWindows); }
    // Runs after a failed check too, since a failing QCOMPARE just returns from the test function.
    // The window has no parent, so nothing else deletes it.
    void cleanup() { delete m_window; }

    // Stored measures are fifteen to a pixel: the window's 6000 by 4500 gives 400 by 300, and the
    // place {150, 3600, 1500, 450} of "tfree" gives (10, 240) and 100 by 30.
    void placesInPixelsAndSizesTheClientArea() {
        QCOMPARE(m_window->size(), QSize(400, 300));
        QCOMPARE(m_window->windowTitle(), QString("ZAMBELO - Amostra"));
        QCOMPARE(m_window->control("tfree")->geometry(), QRect(10, 240, 100, 30));
        QCOMPARE(m_window->control("pred")->geometry(), QRect(100, 100, 60, 60));
        QCOMPARE(m_window->findChild<QLabel*>("lwrap")->geometry(), QRect(300, 20, 60, 54));
        // The window is not shown in this test, so isVisible() would be false for every control.
        // isVisibleTo() asks instead whether the control would appear if the window did.
        QVERIFY(!m_window->control("phidden")->isVisibleTo(m_window));
    }

    // Rows give a range of lightness and a hue instead of exact colours, so that a somewhat
    // different shade still passes. The limit of 254 for the tooltip background keeps pure white,
    // at 255, from passing as pale yellow.
    void defaultPaletteGivesTheUsualColours_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<int>("minLightness");
        QTest::addColumn<int>("maxLightness");
        QTest::addColumn<int>("hue"); // -1: grey, no hue
        QTest::newRow("window background: white") << 0x80000005u << 240 << 255 << -1;
        QTest::newRow("window frame: black") << 0x80000006u << 0 << 40 << -1;
        QTest::newRow("menu text: black") << 0x80000007u << 0 << 40 << -1;
        QTest::newRow("window text: black") << 0x80000008u << 0 << 40 << -1;
        QTest::newRow("active border: light grey") << 0x8000000Au << 150 << 235 << -1;
        QTest::newRow("highlight: blue") << 0x8000000Du << 60 << 200 << 210;
        QTest::newRow("highlighted text: white") << 0x8000000Eu << 240 << 255 << -1;
        QTest::newRow("button face: light grey") << 0x8000000Fu << 190 << 250 << -1;
        QTest::newRow("disabled text: grey") << 0x80000011u << 100 << 200 << -1;
        QTest::newRow("button text: black") << 0x80000012u << 0 << 40 << -1;
        QTest::newRow("button highlight: white") << 0x80000014u << 240 << 255 << -1;
        QTest::newRow("light edge: very light grey") << 0x80000016u << 190 << 250 << -1;
        QTest::newRow("tooltip text: black") << 0x80000017u << 0 << 40 << -1;
        QTest::newRow("tooltip background: pale yellow") << 0x80000018u << 200 << 254 << 60;
    }
    void defaultPaletteGivesTheUsualColours() {
        QFETCH(uint, value);
        QFETCH(int, minLightness);
        QFETCH(int, maxLightness);
        QFETCH(int, hue);
        const QColor colour = resolveColour(value, QApplication::palette());
        QVERIFY2(colour.lightness() >= minLightness && colour.lightness() <= maxLightness,
                 qPrintable(colour.name()));
        // A grey has no hue to compare, so its saturation must be low instead, under 40 of 255.
        // For the others the hue may be up to 24 degrees off: 186 to 234 passes for the blue of
        // 210.
        if (hue < 0) {
            QVERIFY2(colour.hslSaturation() < 40, qPrintable(colour.name()));
        } else {
            QVERIFY2(std::abs(colour.hslHue() - hue) < 25, qPrintable(colour.name()));
        }
    }

    void plainColoursAreBlueGreenRed() {
        QCOMPARE(resolveColour(0x000000FF, QPalette()), QColor(255, 0, 0));
        QCOMPARE(resolveColour(0x0000FF00, QPalette()), QColor(0, 255, 0));
        QCOMPARE(resolveColour(0x00FF0000, QPalette()), QColor(0, 0, 255));
        // Three different bytes show the order: the lowest, F1, is red 241, then EF is green 239,
        // and E2 is blue 226.
        QCOMPARE(resolveColour(0x00E2EFF1, QPalette()), QColor(241, 239, 226));
    }

    // A desktop scheme under which every text still reads is followed as it changes.
    void coloursFollowThePaletteWhenItChanges() {
        auto* field = find<QLineEdit>(*m_window, "tlocked");
        auto* label = find<QLabel>(*m_window, "lwrap");
        // The foreground of "tlocked" is stored as 0x8000000D, the highlight colour, so its text
        // must have the palette's highlight and not the usual text colour.
        QCOMPARE(field->palette().color(QPalette::Text),
                 QApplication::palette().color(QPalette::Highlight));

        const QPalette original = QApplication::palette();
        QPalette scheme = original;
        scheme.setColor(QPalette::Highlight, QColor(90, 170, 250));
        scheme.setColor(QPalette::WindowText, QColor(0, 40, 0));
        scheme.setColor(QPalette::Disabled, QPalette::WindowText, QColor(190, 190, 190));
        scheme.setColor(QPalette::ButtonText, QColor(40, 20, 0));
        QApplication::setPalette(scheme);
        // QTRY_COMPARE keeps the event loop running until the field has taken the new colour. The
        // two checks after it compare at once and rely on that wait.
        QTRY_COMPARE(field->palette().color(QPalette::Text), QColor(90, 170, 250));
        // The label's background is stored as 0x80000007, which follows the palette's window text;
        // the window's own, 0x80000012, follows the button text. Both are text colours used as
        // backgrounds, so a mix-up of roles shows here.
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 40, 0));
        QCOMPARE(m_window->palette().color(QPalette::Window), QColor(40, 20, 0));

        // The palette belongs to the application and outlives m_window, so it has to be put back
        // for the tests that follow. The way back is checked as well.
        QApplication::setPalette(original);
        QTRY_COMPARE(field->palette().color(QPalette::Text), original.color(QPalette::Highlight));
        QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0, 0, 0));
    }

    // QFont keeps what was asked for, while QFontInfo tells which font is really used, so the
    // families are read from the latter. The machine needs Liberation Sans and Dosis installed.
    void fontsAreDrawnWithTheirStandIns() {
        const QFont arialFont = m_window->control("tfree")->font();
        QCOMPARE(arialFont.pointSizeF(), 9.75);
        QCOMPARE(QFontInfo(arialFont).family(), QString("Liberation Sans"));
        // At 96 dots per inch 9.75 points make 9.75 × 96 / 72 = 13 pixels; in the same way the
        // button's 11.25 points make 15.
        QCOMPARE(QFontInfo(arialFont).pixelSize(), 13);
        const QFont bold = m_window->control("cgo")->font();
        QVERIFY(bold.bold());
        QCOMPARE(QFontInfo(bold).pixelSize(), 15);
        QCOMPARE(QFontInfo(m_window->control("lwrap")->font()).family(), QString("Dosis"));
    }

    // Windowed controls lie over labels, and an earlier one over a later one.
    void stacksWindowedOverLabelsAndEarlierOverLater() {
        // In pixels "pred" covers 100 to 159 both ways and "pgreen" 120 to 179, so (140, 140) lies
        // in both and (170, 170) in the green one alone. "tlocked" covers x from 10 to 109 and the
        // label "lover" from 10 to 209, both from y = 200 to 229.
        const QImage image = picture(m_window);
        QVERIFY(near(image.pixelColor(140, 140), QColor(255, 0, 0))); // pred over pgreen
        QVERIFY(near(image.pixelColor(170, 170), QColor(0, 255, 0))); // pgreen alone
        const QColor fieldBase = m_window->control("tlocked")->palette().color(QPalette::Base);
        QVERIFY(near(image.pixelColor(60, 215), fieldBase));          // field over label
        QVERIFY(near(image.pixelColor(150, 215), QColor(128, 0, 0))); // the label beside it
    }

    // Far too long to fit in any size, even a little narrower: the line under the last whole
    // one is drawn in the stored size as far as the label reaches, and cut off at its bottom
    // edge.
    void labelsWrapAtWordsAndCutTheLastLineAtTheBottomEdge() {
        auto* label = find<Label>(*m_window, "lwrap");
        QVERIFY(label->wordWrap());
        QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        const auto drawn = drawnCaption(*label);
        QVERIFY(drawn);
        QCOMPARE(drawn->narrowing, 1.0);
        QCOMPARE(drawn->font, label->font());
        const QImage image = picture(m_window);
        // Counts the pixel rows from top up to but not including bottom that have at least one
        // light pixel within the label's width, x from 300 to 359. The caption is light on dark,
        // so such a row holds ink; the break keeps a row from counting twice.
        const auto inkRows = [&](int top, int bottom) {
            int rows = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = 300; x < 360; ++x) {
                    if (image.pixelColor(x, y).lightness() > 128) {
                        ++rows;
                        break;
                    }
                }
            }
            return rows;
        };
        const QFontMetricsF metrics(label->font());
        const int line = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
        // A precondition on the font, not on the label: with a height of 54 pixels it holds for
        // lines of 19 to 27 pixels. Outside that range the three bands measured below would not be
        // two whole lines and a cut one.
        QCOMPARE(2 * line <= 54 && 3 * line > 54, true); // two lines fit whole, a third in part
        QVERIFY(inkRows(20, 20 + line) > 0);
        QVERIFY(inkRows(20 + line, 20 + 2 * line) > 0); // wrapped at a word
        QVERIFY(inkRows(20 + 2 * line, 20 + 54) > 0);   // the third line, in part
        // The window is dark under the label, so any light pixel from y = 74 on would be text that
        // ran over the bottom edge.
        QCOMPARE(inkRows(20 + 54, 120), 0);             // and nothing below the label
    }

    // A caption too wide for its label is first drawn up to 3% narrower; where that is not
    // enough, one pixel smaller at a time, in the largest size that fits so. Each label is
    // one line high, and a share as wide as its caption measures in the stored font.
    void captionsNarrowFirstAndThenStepDownInSize_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("smaller"); // pixels below the stored size it is drawn in
        const QString name = "Insira o seu nome:";
        const QString rule = "Pode consultar as estatísticas do jogo, carregando em "
                             "\"Estatísticas\".";
        // A share of 1.0 stands for a label wide enough for the whole caption, so neither
        // narrowing nor a smaller size may be used.
        QTest::newRow("Dosis fits as it is") << "Dosis" << 20.25 << name << 41 << 1.0 << 0;
        QTest::newRow("Liberation Sans, a little narrower")
            << "Liberation Sans" << 12.0 << rule << 24 << 0.985 << 0;
        // 20.25 points are 27 pixels. Narrowing by 3% reaches 0.97 of the stored width, still more
        // than 0.96. At 26 pixels the caption is about 26 / 27 = 0.963 as wide, and a slight
        // narrowing is enough.
        QTest::newRow("DejaVu Sans, 3% narrower is not enough")
            << "DejaVu Sans" << 20.25 << name << 41 << 0.96 << 1;
        // 12 points are 16 pixels. At 15 the caption, narrowed fully, needs about 0.9375 × 0.97 =
        // 0.909 of the stored width, too much for 0.88; at 14 it needs 0.875 and fits without
        // narrowing.
        QTest::newRow("DejaVu Sans, two pixels smaller")
            << "DejaVu Sans" << 12.0 << rule << 24 << 0.88 << 2;
    }
    void captionsNarrowFirstAndThenStepDownInSize() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QString, caption);
        QFETCH(int, height);
        QFETCH(double, share);
        QFETCH(int, smaller);
        QWidget window;
        // The label is declared after its parent, so it is destroyed first and takes itself off
        // the parent. In the other order the parent would try to delete an object on the stack.
        Label label(caption, &window);
        QFont font;
        font.setFamilies({family});
        font.setPointSizeF(points);
        label.setFont(font);
        QCOMPARE(QFontInfo(label.font()).family(), family);
        const auto inPixels = [&font](int pixels) {
            QFont sized = font;
            sized.setPixelSize(pixels);
            return sized;
        };
        const auto captionWidth = [&](int pixels) {
            return QFontMetricsF(inPixels(pixels), &label).horizontalAdvance(caption);
        };
        const int stored = QFontInfo(font).pixelSize();
        // For a share of 1.0 the width is rounded up and given a pixel more, so that rounding
        // cannot leave the label too narrow. Other shares are cut down to whole pixels.
        const int width = share == 1.0 ? static_cast<int>(std::ceil(captionWidth(stored))) + 1
                                       : static_cast<int>(captionWidth(stored) * share);
        label.resize(width, height);
        // The row's case in this font: the size it names fits 3% narrower, no larger one does,
        // and two lines do not fit.
        const int pixels = stored - smaller;
        // Starts one pixel above the expected size, so the loop has nothing to check in rows where
        // the stored size is kept. These checks measure the installed font: if it has other
        // widths, the row fails here and not in the comparison with the label.
        for (int larger = pixels + 1; larger <= stored; ++larger) {
            QVERIFY2(captionWidth(larger) * 0.97 > width,
                     qPrintable(QString("%1 pixels fit too").arg(larger)));
        }
        QVERIFY2(captionWidth(pixels) * 0.97 <= width,
                 qPrintable(QString("%1 pixels do not fit").arg(pixels)));
        const QFontMetricsF metrics(inPixels(pixels), &label);
        // With room for two lines the caption could be wrapped and would need no narrowing, so the
        // row would not test what its name says.
        QVERIFY2(2 * (metrics.ascent() + metrics.descent()) > height, "two lines fit");

        const auto drawn = drawnCaption(label);
        QVERIFY(drawn);
        QCOMPARE(QFontInfo(drawn->font).pixelSize(), pixels);
        QCOMPARE(QFontInfo(drawn->font).family(), family);
        // The expected narrowing is what just fills the width, and at most 1, as a caption is not
        // stretched: 394 pixels for a caption of 400 give 0.985.
        const double fitting = std::min(1.0, width / captionWidth(pixels));
        QVERIFY2(std::abs(drawn->narrowing - fitting) < 0.001,
                 qPrintable(QString("%1, not %2").arg(drawn->narrowing).arg(fitting)));
        QVERIFY(showsWholeCaption(label, drawn->font, drawn->narrowing));
    }

    // A label that has drawn other captions, sizes, fonts and alignments draws the present
    // ones as a new label does.
    void aLabelDrawsWhatItHasNowAfterEveryChange_data() {
        QTest::addColumn<LabelChange>("change");
        QTest::addRow("the other caption") << LabelChange(
            [](Label& label) { label.setText(QStringLiteral("Perdeu esta jogada!")); });
        // The grab in the middle makes the label draw the other caption. Without it nothing would
        // be drawn between the two setText() calls, and the return to the first caption would test
        // nothing.
        QTest::addRow("the first caption again") << LabelChange([](Label& label) {
            label.setText(QStringLiteral("Perdeu esta jogada!"));
            label.grab();
            label.setText(QStringLiteral("Ganhou esta jogada!"));
        });
        // The first caption was drawn 160 pixels wide before this change. It comes back at a width
        // of 90, so a layout kept from that drawing would be wrong now.
        QTest::addRow("narrower, by turns") << LabelChange([](Label& label) {
            label.setText(QStringLiteral("Perdeu esta jogada!"));
            label.grab();
            label.resize(90, 60);
            label.setText(QStringLiteral("Ganhou esta jogada!"));
        });
        QTest::addRow("bigger font, by turns") << LabelChange([](Label& label) {
            label.setText(QStringLiteral("Perdeu esta jogada!"));
            label.grab();
            QFont bigger = label.font();
            bigger.setPixelSize(19);
            label.setFont(bigger);
            label.setText(QStringLiteral("Ganhou esta jogada!"));
        });
        QTest::addRow("centred") << LabelChange(
            [](Label& label) { label.setAlignment(Qt::AlignHCenter | Qt::AlignTop); });
    }
    void aLabelDrawsWhatItHasNowAfterEveryChange() {
        QFETCH(LabelChange, change);
        QWidget window;
        Label label(QStringLiteral("Ganhou esta jogada!"), &window);
        label.resize(160, 30);
        // Draws the label once before the change, so that the change meets a label that already
        // has a drawing behind it.
        label.grab();
        change(label);
        const QImage ours = label.grab().toImage();
        // The new label gets the text, font, alignment and size the changed one has at the end,
        // and draws for the first time. The images must match pixel for pixel; a further property
        // changed in a row would have to be copied here too.
        Label fresh(label.text(), &window);
        fresh.setFont(label.font());
        fresh.setAlignment(label.alignment());
        fresh.resize(label.size());
        QCOMPARE(ours, fresh.grab().toImage());
    }

    void focusFollowsTabIndicesAndSkipsLabelsAndHiddenControls() {
        m_window->show();
        // Focus and key presses depend on an active window: before that
        // QApplication::focusWidget() may be null.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // "cgo" has tab index 2 and still comes first, because index 0 is a label and index 1 is
        // the hidden box.
        QCOMPARE(QApplication::focusWidget(), m_window->control("cgo"));
        // The order of tab indices 3, 4, 5 and 6, not that of the definition, where "pred" stands
        // first. After "pgreen" comes the label with index 7, which is passed over, so the focus
        // goes round to "cgo".
        const std::array order{"tfree", "tlocked", "pred", "pgreen", "cgo"};
        for (const char* name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("pgreen"));
    }

    void laterActivationsReturnToTheLastFocus() {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // Deliberately not the control that gets the focus at first: if the window started again
        // at "cgo" on each activation, the last check would fail.
        m_window->control("tlocked")->setFocus();
        Window second(sampleWindow, sampleWindows);
        second.show();
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QCOMPARE(QApplication::focusWidget(), m_window->control("tlocked"));
    }

    void buttonsClickOnSpaceEnterAndReturnOnlyWithTheFocus() {
        auto* button = find<QAbstractButton>(*m_window, "cgo");
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto* field = find<QLineEdit>(*m_window, "tfree");
        field->setFocus();
        // Return and Enter in a field must not press the window's button as they would a dialog's
        // default button.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(clicks.count(), 0);

        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(button, Qt::Key_Escape);
        // One click each for Space, Return and the keypad's Enter, and none for Escape. The spy
        // goes on counting, so the mouse click below brings it to 4.
        QCOMPARE(clicks.count(), 3);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 4);
    }

    // A click hands over the handler stored for its button, once.
    void aClickHandsOverItsButtonsHandler() {
        std::vector<Handler> handed;
        // The list is captured by reference, while the connection lasts until cleanup() deletes
        // the window, so no click may follow once this function has returned.
        connect(m_window, &Window::buttonClicked, this,
                [&handed](Handler handler) { handed.push_back(handler); });
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::mouseClick(m_window->control("lover"), Qt::LeftButton);
        QTest::mouseClick(m_window->control("tfree"), Qt::LeftButton);
        QVERIFY(handed.empty());
        QTest::mouseClick(m_window->control("cgo"), Qt::LeftButton);
        QCOMPARE(handed, std::vector<Handler>{noop});
        QTest::mouseClick(m_window->control("cgo"), Qt::LeftButton);
        // The extra parentheses keep the preprocessor from taking the comma between the braces as
        // one between macro arguments.
        QCOMPARE(handed, (std::vector<Handler>{noop, noop}));
    }

    void lockedFieldsSelectButDoNotEdit() {
        auto* field = find<QLineEdit>(*m_window, "tlocked");
        // Locking stops the user's typing and not the program: setText() still fills the field.
        m_window->setText("tlocked", "17");
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        field->setFocus();
        QTest::keyClicks(field, "99");
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString("17"));
        // Selecting has to go on working in a locked field, which a disabled one would not allow.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), QString("17"));

        auto* free = find<QLineEdit>(*m_window, "tfree");
        free->setFocus();
        // The spaces round the name show that text() returns what was typed, untrimmed.
        QTest::keyClicks(free, " Ana ");
        QCOMPARE(m_window->text("tfree"), QString(" Ana "));
    }

  private:
    // Owned by the test and valid between init() and cleanup().
    Window* m_window = nullptr;
};

QTEST_MAIN(BuilderTest)
#include "builder_test.moc"
