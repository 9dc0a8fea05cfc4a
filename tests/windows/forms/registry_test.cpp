/*
 * Drives a registry that makes windows from constant definitions, and checks when a window is
 * created, shown, hidden, replaced after closing, and when the whole process counts as ended.
 * refer() yields a window without showing it, show() and hide() change its visibility, and
 * existingWindow() looks one up without creating it, giving null if there is none. Every test
 * works on a registry of its own, made in init() and destroyed in cleanup(). Activation,
 * minimising and deletion finish only while events are processed, hence the waiting checks.
 */
#include "registry.h"
#include "testing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(const WindowDefinition*)

namespace {

// Windows of a field and a label each, as few as the registry needs to be seen at work.
constexpr std::array controls{
    Control{.kind = Kind::Field, .name = "tname", .place = {150, 150, 2700, 450}, .tabIndex = 0},
    Control{.kind = Kind::Caption,
            .name = "lheading",
            .caption = "Cabeçalho",
            .place = {150, 750, 2700, 450},
            .tabIndex = 1},
};

// The definitions made here differ only in name and in the caption taken from it, so differences
// in behaviour cannot come from their contents.
constexpr WindowDefinition window(const char* name) {
    return {.name = name,
            .caption = name,
            .background = buttonFace,
            .foreground = buttonText,
            .width = 3000,
            .height = 1500,
            .controls = controls};
}

constexpr WindowDefinition first = window("first");
constexpr WindowDefinition second = window("second");
constexpr WindowDefinition third = window("third");
constexpr WindowDefinition fourth = window("fourth");
// Differs from the others by its warning flag alone; it serves as one row of the test on minimised
// windows.
constexpr WindowDefinition warning{.name = "warning",
                                   .caption = "warning",
                                   .background = buttonFace,
                                   .foreground = buttonText,
                                   .width = 3000,
                                   .height = 1500,
                                   .controls = controls,
                                   .warning = true};
// Holds addresses, which is constant only because the definitions have static storage. The
// registry is built from this list, so a new definition has to be added here too.
constexpr std::array allWindows{&first, &second, &third, &fourth, &warning};

} // namespace

class RegistryTest : public QObject {
    Q_OBJECT

  private slots:
    // QTest calls init() before and cleanup() after each test function and each data row, even a
    // failed one. The tests count on this: several expect a window not to exist yet, or count
    // signals from zero.
    void init() { m_windows = std::make_unique<Registry>(allWindows); }
    void cleanup() { m_windows.reset(); }

    void referenceCreatesTheWindowHidden() {
        Registry& windows = *m_windows;
        QVERIFY(existingWindow(second) == nullptr);
        Window& shownWindow = windows.refer(second);
        QCOMPARE(existingWindow(second), &shownWindow);
        QVERIFY(!shownWindow.isVisible());
        // Written while the window is still hidden; the text must survive the first show.
        shownWindow.setText("tname", "Ana");
        windows.show(second);
        QVERIFY(shownWindow.isVisible());
        QCOMPARE(shownWindow.text("tname"), QString("Ana"));
    }

    void showingAgainBringsTheSameWindow() {
        Registry& windows = *m_windows;
        windows.show(third);
        Window* shownFirst = existingWindow(third);
        QVERIFY(QTest::qWaitForWindowActive(shownFirst));
        windows.show(first);
        QVERIFY(QTest::qWaitForWindowActive(existingWindow(first)));
        windows.show(third);
        QCOMPARE(existingWindow(third), shownFirst);
        QVERIFY(QTest::qWaitForWindowActive(shownFirst));
        const auto widgets = QApplication::topLevelWidgets();
        // Other top-level widgets may exist, so only those of type Window count. Two are expected,
        // first and third; a second copy of third would make three.
        QCOMPARE(std::count_if(widgets.begin(), widgets.end(),
                               [](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; }),
                 2);
    }

    void hidingKeepsContentsPlaceAndSize() {
        Registry& windows = *m_windows;
        windows.show(second);
        Window& shownWindow = windows.refer(second);
        shownWindow.setText("tname", "12,5");
        shownWindow.resize(600, 500);
        const QPoint place = shownWindow.pos();
        windows.hide(second);
        // Hiding a window that is already hidden must change nothing.
        windows.hide(second);
        QVERIFY(!shownWindow.isVisible());
        windows.show(second);
        QCOMPARE(existingWindow(second), &shownWindow);
        QCOMPARE(shownWindow.text("tname"), QString("12,5"));
        QCOMPARE(shownWindow.size(), QSize(600, 500));
        QCOMPARE(shownWindow.pos(), place);
    }

    void showRestoresAMinimisedWindowAndActivatesIt_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        for (const WindowDefinition* id : {&third, &second, &fourth, &warning}) {
            QTest::newRow(id->name) << id;
        }
    }
    void showRestoresAMinimisedWindowAndActivatesIt() {
        QFETCH(const WindowDefinition*, id);
        Registry& windows = *m_windows;
        windows.show(first);
        windows.show(*id);
        Window* window = existingWindow(*id);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        // Another window takes the activation while this one is minimised, so the next show() has
        // to restore it and also bring it back to the front.
        windows.show(first);
        QVERIFY(QTest::qWaitForWindowActive(existingWindow(first)));

        windows.show(*id);
        QTRY_VERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // A second close reaching a window already closed, before it is deleted, is its
    // own: the fresh window in its place stays known.
    void aLateCloseLeavesTheNewerWindowAlone() {
        Registry& windows = *m_windows;
        windows.show(first);
        windows.show(second);
        // A QPointer turns null once its window is deleted, so the test can tell a closed window
        // that still exists from one that is gone.
        QPointer<Window> closed = existingWindow(second);
        QVERIFY(closed->close());
        Window& fresh = windows.refer(second);
        QVERIFY(!closed.isNull() && closed != &fresh); // deleted only later

        // sendEvent() delivers at once, without a return to the event loop, so the closed window
        // is still there to receive it. The first window stays shown throughout, which keeps the
        // process from ending.
        QCloseEvent late;
        QApplication::sendEvent(closed, &late);
        QCOMPARE(existingWindow(second), &fresh);
        QCOMPARE(&windows.refer(second), &fresh);
        QVERIFY(!windows.hasEnded());
    }

    void aWindowClosedByThePlayerComesBackFresh() {
        Registry& windows = *m_windows;
        windows.show(first);
        windows.show(second);
        QPointer<Window> closed = existingWindow(second);
        closed->setText("tname", "Ana");
        QVERIFY(closed->close());
        // The registry forgets the window as soon as it closes; the object itself goes only when
        // QTRY_VERIFY lets events run.
        QVERIFY(existingWindow(second) == nullptr);
        QTRY_VERIFY(closed.isNull()); // destroyed with its contents

        Window& fresh = windows.refer(second);
        QVERIFY(!fresh.isVisible());
        QCOMPARE(fresh.text("tname"), QString());
        // The caption comes from the definition again, while the text typed into the old window is
        // lost.
        QCOMPARE(fresh.text("lheading"), QString("Cabeçalho"));
    }

    void closingTheLastShownWindowEndsTheProcess() {
        Registry& windows = *m_windows;
        QSignalSpy ended(&windows, &Registry::ended);
        windows.show(first);
        windows.show(fourth);
        windows.hide(first); // hidden windows do not keep the process alive
        windows.show(third);
        // The fourth window is still visible, so this close ends nothing. After the next one only
        // the hidden first is left, and ended is emitted.
        existingWindow(third)->close();
        QCOMPARE(ended.count(), 0);
        existingWindow(fourth)->close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(windows.hasEnded());
    }

    void closingTheOnlyWindowAtStartEndsTheProcess() {
        Registry& windows = *m_windows;
        QSignalSpy ended(&windows, &Registry::ended);
        windows.show(first);
        existingWindow(first)->close();
        QCOMPARE(ended.count(), 1);
    }

    void endingHidesEveryWindowAndShowsNoMore() {
        Registry& windows = *m_windows;
        QSignalSpy ended(&windows, &Registry::ended);
        windows.show(first);
        windows.show(third);
        // Created but never shown, so the process also ends with a hidden window about.
        windows.refer(fourth);
        windows.endProcess();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!existingWindow(first)->isVisible());
        QVERIFY(!existingWindow(third)->isVisible());

        windows.show(third);
        windows.show(second);
        QVERIFY(!existingWindow(third)->isVisible());
        // Whether show() still creates a window after the end is left open; it just must not be
        // visible.
        QVERIFY(existingWindow(second) == nullptr || !existingWindow(second)->isVisible());
        // Ending twice emits the signal only once.
        windows.endProcess();
        QCOMPARE(ended.count(), 1);
    }

  private:
    std::unique_ptr<Registry> m_windows;
};

QTEST_MAIN(RegistryTest)
#include "registry_test.moc"
