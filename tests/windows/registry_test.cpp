/*
 * Checks the life of the windows a Registry keeps: created hidden on first reference, shown,
 * hidden, closed by the player and made afresh, until the process ends. Each test drives the
 * registry of a new Game through refer(), show() and hide(), or closes a window directly, then
 * reads the outcome from existing(), hasEnded() and the ended signal. Closing forgets a window at
 * once but deletes it later, so several tests depend on whether the event loop has run in between.
 */
#include "game.h"
#include "scriptedgenerator.h"
#include "testing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

using enum WindowId;

// Test data travels by metatype; the "id" column and its QFETCH below use this one.
Q_DECLARE_METATYPE(WindowId)

class RegistryTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init() and cleanup() round every test function and every data row, so no
    // window carries over to the next.
    void init() { m_game = std::make_unique<Game>(m_dice); }
    void cleanup() { m_game.reset(); }

    void referenceCreatesTheWindowHidden() {
        Registry& windows = m_game->windows;
        QVERIFY(windows.existing(F3) == nullptr);
        Window& f3 = windows.refer(F3);
        QCOMPARE(windows.existing(F3), &f3);
        QVERIFY(!f3.isVisible());
        f3.setText("Tenome", "Ana");
        windows.show(F3);
        QVERIFY(f3.isVisible());
        QCOMPARE(f3.text("Tenome"), QString("Ana"));
    }

    void showingAgainBringsTheSameWindow() {
        Registry& windows = m_game->windows;
        windows.show(finstrucoes);
        Window* first = windows.existing(finstrucoes);
        QVERIFY(QTest::qWaitForWindowActive(first));
        windows.show(F1);
        QVERIFY(QTest::qWaitForWindowActive(windows.existing(F1)));
        windows.show(finstrucoes);
        QCOMPARE(windows.existing(finstrucoes), first);
        QVERIFY(QTest::qWaitForWindowActive(first));
        // Hidden windows are in this list too, so a second finstrucoes would raise the count to
        // three even if it were not shown.
        const auto widgets = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(widgets.begin(), widgets.end(),
                               [](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; }),
                 2);
    }

    void hidingKeepsContentsPlaceAndSize() {
        Registry& windows = m_game->windows;
        windows.show(F3);
        Window& f3 = windows.refer(F3);
        f3.setText("pv", "12,5");
        f3.resize(600, 500);
        const QPoint place = f3.pos();
        windows.hide(F3);
        // Hiding a window that is already hidden must change nothing.
        windows.hide(F3);
        QVERIFY(!f3.isVisible());
        windows.show(F3);
        QCOMPARE(windows.existing(F3), &f3);
        QCOMPARE(f3.text("pv"), QString("12,5"));
        QCOMPARE(f3.size(), QSize(600, 500));
        QCOMPARE(f3.pos(), place);
    }

    void showRestoresAMinimisedWindowAndActivatesIt_data() {
        QTest::addColumn<WindowId>("id");
        for (const WindowId id : {finstrucoes, F3, fproibido, Fnnome}) {
            QTest::newRow(definitionOf(id).name) << id;
        }
    }
    void showRestoresAMinimisedWindowAndActivatesIt() {
        QFETCH(WindowId, id);
        Registry& windows = m_game->windows;
        windows.show(F1);
        windows.show(id);
        Window* window = windows.existing(id);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        // Another window has to be active first, or the last check could pass without show()
        // having activated anything.
        windows.show(F1);
        QVERIFY(QTest::qWaitForWindowActive(windows.existing(F1)));

        windows.show(id);
        QTRY_VERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // A second close reaching a window already closed, before it is deleted, is its
    // own: the fresh window in its place stays known.
    void aLateCloseLeavesTheNewerWindowAlone() {
        Registry& windows = m_game->windows;
        // F1 stays open throughout, because closing the only shown window would end the process.
        windows.show(F1);
        windows.show(F3);
        // A QPointer turns null when its object is destroyed, which tells a window that is merely
        // closed from one that is gone.
        QPointer<Window> closed = windows.existing(F3);
        QVERIFY(closed->close());
        Window& fresh = windows.refer(F3);
        QVERIFY(!closed.isNull() && closed != &fresh); // deleted only later

        QCloseEvent late;
        // sendEvent() delivers at once, without a turn of the event loop, so the closed window
        // still exists to receive it.
        QApplication::sendEvent(closed, &late);
        QCOMPARE(windows.existing(F3), &fresh);
        QCOMPARE(&windows.refer(F3), &fresh);
        QVERIFY(!windows.hasEnded());
    }

    void aWindowClosedByThePlayerComesBackFresh() {
        Registry& windows = m_game->windows;
        windows.show(F1);
        windows.show(F3);
        QPointer<Window> closed = windows.existing(F3);
        closed->setText("Tenome", "Ana");
        QVERIFY(closed->close());
        QVERIFY(windows.existing(F3) == nullptr);
        // The wait runs the event loop, which the deferred deletion needs; the registry had
        // already forgotten the window by the check above.
        QTRY_VERIFY(closed.isNull()); // destroyed with its contents

        Window& fresh = windows.refer(F3);
        QVERIFY(!fresh.isVisible());
        QCOMPARE(fresh.text("Tenome"), QString());
        QCOMPARE(fresh.text("le"), QString("Estatísticas"));
    }

    void closingTheLastShownWindowEndsTheProcess() {
        Registry& windows = m_game->windows;
        QSignalSpy ended(&windows, &Registry::ended);
        windows.show(F1);
        windows.show(Fnome);
        windows.hide(F1); // hidden windows do not keep the process alive
        windows.show(finstrucoes);
        windows.existing(finstrucoes)->close();
        // Fnome is still visible, so the process goes on. Closing it next leaves only the hidden
        // F1, and ended comes exactly once.
        QCOMPARE(ended.count(), 0);
        windows.existing(Fnome)->close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(windows.hasEnded());
    }

    void closingTheOnlyWindowAtStartEndsTheProcess() {
        Registry& windows = m_game->windows;
        QSignalSpy ended(&windows, &Registry::ended);
        windows.show(F1);
        windows.existing(F1)->close();
        QCOMPARE(ended.count(), 1);
    }

    void endingHidesEveryWindowAndRunsNoFurtherHandler() {
        Registry& windows = m_game->windows;
        QSignalSpy ended(&windows, &Registry::ended);
        windows.show(F1);
        windows.show(finstrucoes);
        windows.refer(F2);
        windows.endProcess();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!windows.existing(F1)->isVisible());
        QVERIFY(!windows.existing(finstrucoes)->isVisible());

        // The windows outlive the end, so the button can still be clicked, but its handler must
        // not create Fnome.
        find<QAbstractButton>(*windows.existing(F1), "C1")->click();
        QVERIFY(windows.existing(Fnome) == nullptr);
        windows.show(fautor);
        // Both outcomes are accepted: no window at all, or one that stays hidden.
        QVERIFY(windows.existing(fautor) == nullptr || !windows.existing(fautor)->isVisible());
        windows.endProcess();
        QCOMPARE(ended.count(), 1);
    }

  private:
    // Declared before m_game, so it is destroyed after the game built with it.
    ScriptedGenerator m_dice{{1, 2, 3, 4, 6}};
    std::unique_ptr<Game> m_game;
};

QTEST_MAIN(RegistryTest)
#include "registry_test.moc"
