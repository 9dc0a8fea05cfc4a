#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "testing.h"
#include "textfield.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

constexpr QRect fieldPlace(10, 10, 80, 26);
constexpr QRect referencePlace(10, 50, 80, 26);

// What happens to a field between two drawings, done to the field or to the window; whether
// it could be done.
using Change = std::function<bool(QLineEdit& field, QWidget& window)>;

// The pixels of the window at `place`, as the window draws them the third time: a field keeps
// its panel once it has drawn it twice the same.
QImage drawnAt(QWidget& window, const QRect& place) {
    window.grab(place);
    window.grab(place);
    return window.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TextFieldTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setCursorFlashTime(0); // a caret that never blinks
    }

    // A field draws its panel just as a plain line edit does, however it was drawn before.
    void thePanelIsTheStylesOwnAfterEveryChange_data() {
        QTest::addColumn<Change>("change");
        QTest::addRow("drawn again") << Change([](QLineEdit&, QWidget&) { return true; });
        QTest::addRow("new text") << Change([](QLineEdit& field, QWidget&) {
            field.setText(QStringLiteral("1234"));
            return true;
        });
        QTest::addRow("focus taken") << Change([](QLineEdit& field, QWidget&) {
            field.setFocus(Qt::OtherFocusReason);
            return true;
        });
        QTest::addRow("locked") << Change([](QLineEdit& field, QWidget&) {
            field.setReadOnly(true);
            return true;
        });
        QTest::addRow("disabled") << Change([](QLineEdit& field, QWidget&) {
            field.setEnabled(false);
            return true;
        });
        QTest::addRow("resized") << Change([](QLineEdit& field, QWidget&) {
            field.resize(fieldPlace.width() - 17, fieldPlace.height() + 5);
            return true;
        });
        QTest::addRow("dark field") << Change([](QLineEdit& field, QWidget&) {
            QPalette dark = field.palette();
            dark.setColor(QPalette::Base, QColor(30, 30, 34));
            dark.setColor(QPalette::Text, QColor(230, 230, 230));
            field.setPalette(dark);
            return true;
        });
        QTest::addRow("dark window") << Change([](QLineEdit&, QWidget& window) {
            QPalette dark = window.palette();
            dark.setColor(QPalette::Window, QColor(40, 20, 50));
            window.setPalette(dark);
            return true;
        });
        QTest::addRow("window inactive") << Change([](QLineEdit&, QWidget& window) {
            QPalette inactive = window.palette();
            inactive.setColor(QPalette::Inactive, QPalette::Window, QColor(200, 220, 180));
            window.setPalette(inactive);
            auto* other = new QWidget;
            QObject::connect(&window, &QObject::destroyed, other, [other] { delete other; });
            other->show();
            return QTest::qWaitForWindowActive(other);
        });
    }
    void thePanelIsTheStylesOwnAfterEveryChange() {
        QFETCH(Change, change);
        QWidget window;
        window.resize(100, 90);
        TextField field(&window);
        field.setGeometry(fieldPlace);
        field.setText(QStringLiteral("12"));
        QLineEdit reference(&window);
        reference.setGeometry(referencePlace);
        reference.setText(field.text());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.setFocus();           // neither has the focus, unless given it
        drawnAt(window, fieldPlace); // the panel that the field keeps

        // One after the other, as only one of them can have the focus.
        QVERIFY(change(field, window));
        const QImage ours = drawnAt(window, field.geometry());
        QVERIFY(change(reference, window));
        const QImage plain = drawnAt(window, reference.geometry());
        QCOMPARE(ours.size(), plain.size());
        const QString difference = firstDifference(ours, plain);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(TextFieldTest)
#include "textfield_test.moc"
