// press_bench [pairs]: on an X display, the time from a press of Space on "JOGAR" in the game
// window until its pixels have settled (every repaint drawn and flushed, and the X server done
// with it), against the same for a bare Qt window whose button changes five pictures and two
// labels. Prints one pair a line, "game baseline", in milliseconds, which bench/press.sh sums
// up, and then, on stderr, how many widgets of each window painted per press.
#include "application.h"
#include "controlnames.h"
#include "game.h"
#include "generator.h"
#include "window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Five dice pictures and the verdict and count under them, all changed by one button.
class BaselineWindow : public QWidget {
  public:
    BaselineWindow() {
        for (int face = 0; face < static_cast<int>(m_faces.size()); ++face) {
            m_faces[static_cast<std::size_t>(face)] =
                QPixmap(QStringLiteral(":/faces/face%1.bmp").arg(face + 1));
        }
        for (std::size_t die = 0; die < m_dice.size(); ++die) {
            m_dice[die] = new QLabel(this);
            m_dice[die]->setGeometry(88 + static_cast<int>(die) * 88, 72, 56, 48);
        }
        m_verdict->setGeometry(176, 168, 321, 33);
        m_count->setGeometry(304, 320, 49, 33);
        m_button->setGeometry(8, 440, 129, 41);
        connect(m_button, &QPushButton::clicked, this, &BaselineWindow::change);
        resize(566, 495);
    }

    QPushButton* button() const { return m_button; }

  private:
    void change() {
        ++m_clicks;
        for (std::size_t die = 0; die < m_dice.size(); ++die) {
            m_dice[die]->setPixmap(m_faces[(m_clicks + die) % m_faces.size()]);
        }
        m_verdict->setText(m_clicks % 2 ? "Ganhou esta jogada!" : "Perdeu esta jogada!");
        m_count->setText(QString::number(m_clicks));
    }

    std::array<QPixmap, 6> m_faces;
    std::array<QLabel*, 5> m_dice{};
    QLabel* m_verdict = new QLabel(this);
    QLabel* m_count = new QLabel(this);
    QPushButton* m_button = new QPushButton("JOGAR", this);
    std::size_t m_clicks = 0;
};

// How many widgets of each window paint.
class PaintCount : public QObject {
  public:
    PaintCount(const QWidget& gameWindow, const QWidget& baselineWindow)
        : m_game(gameWindow), m_baseline(baselineWindow) {
        qApp->installEventFilter(this);
    }
    int game = 0;
    int baseline = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            game += window == &m_game ? 1 : 0;
            baseline += window == &m_baseline ? 1 : 0;
        }
        return false;
    }

  private:
    const QWidget& m_game;
    const QWidget& m_baseline;
};

// Presses Space on the button, as the X server would deliver it to its window, and waits
// until the window's pixels have settled. Returns the milliseconds it took.
double pressUntilSettled(QWidget* button) {
    using Clock = std::chrono::steady_clock;
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto start = Clock::now();
    QTest::keyClick(button->window()->windowHandle(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(); // the repaints, drawn and flushed
    QCoreApplication::processEvents();
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr) {
        std::fprintf(stderr, "press_bench runs on an X display (QT_QPA_PLATFORM=xcb)\n");
        return 2;
    }
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 250;
    QTranslator qtTexts;
    prepareApplication(app, qtTexts);

    SystemClock clock;
    DiceGenerator generator(clock);
    Game game(generator);
    game.windows.show(F2);
    Window& f2 = game.windows.refer(F2);
    QWidget* jogar = f2.control(names::jogar);

    BaselineWindow baseline;
    baseline.move(f2.frameGeometry().topRight() + QPoint(8, 0));
    baseline.show();
    if (!QTest::qWaitForWindowExposed(&f2) || !QTest::qWaitForWindowExposed(&baseline)) {
        std::fprintf(stderr, "press_bench: the windows did not show\n");
        return 1;
    }
    jogar->setFocus(Qt::TabFocusReason);
    baseline.button()->setFocus(Qt::TabFocusReason);

    constexpr int warmUp = 20;
    for (int i = 0; i < warmUp; ++i) {
        pressUntilSettled(jogar);
        pressUntilSettled(baseline.button());
    }
    for (int pair = 0; pair < pairs; ++pair) {
        if (!game.estado.canCountAnotherPlay()) {
            game.estado.resetPlays();
            game.estado.resetWins();
        }
        double played = 0;
        double clicked = 0;
        if (pair % 2 == 0) { // each first in half the pairs
            played = pressUntilSettled(jogar);
            clicked = pressUntilSettled(baseline.button());
        } else {
            clicked = pressUntilSettled(baseline.button());
            played = pressUntilSettled(jogar);
        }
        std::printf("%.4f %.4f\n", played, clicked);
    }
    // Counted apart, as watching every event takes time of its own.
    const PaintCount painted(f2, baseline);
    constexpr int counted = 100;
    for (int i = 0; i < counted; ++i) {
        pressUntilSettled(jogar);
        pressUntilSettled(baseline.button());
    }
    std::fprintf(stderr, "widgets painted per press: game %.1f, baseline %.1f\n",
                 painted.game / double(counted), painted.baseline / double(counted));
    return 0;
}
