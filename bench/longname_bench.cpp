// A very long name in the name field and in the statistics window: how long the window is busy
// with it, for a cursor blink, a letter typed, Home and End, a press of "OK!" and one of
// "Ver Estatísticas". The window must
// answer within 100 ms at 100,000 characters of any script.
#include "controlnames.h"
#include "game.h"
#include "generator.h"
#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "textfield.h"
#include "window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <limits>

namespace {

// A name of `length` characters (UTF-16 code units, as the field counts them) in a script.
QString longName(int script, qsizetype length) {
    QString name;
    name.reserve(length + 1);
    while (name.size() < length) {
        switch (script) {
        case 0: // colour emoji, two code units each
            name += QString::fromUtf8("\U0001F3B2");
            break;
        case 1: // Latin, in words
            name += name.size() % 7 == 6 ? u' ' : char16_t(u'a' + name.size() % 26);
            break;
        default: // Arabic, joined and right to left
            name += name.size() % 7 == 6 ? u' ' : char16_t(u'\u0628' + name.size() % 20);
            break;
        }
    }
    name.truncate(length);
    return name;
}

const char* scriptName(int script) {
    return script == 0 ? "emoji" : script == 1 ? "latin" : "arabic";
}

void press(Window& window, const char* button) {
    qobject_cast<QAbstractButton*>(window.control(button))->click();
    QApplication::processEvents();
}

// A game with its name window shown, and the window's name field.
struct NameWindow {
    NameWindow() {
        game.windows.show(Fnome);
        field = qobject_cast<TextField*>(game.windows.refer(Fnome).control(names::Tnome));
    }
    SystemClock clock;
    DiceGenerator generator{clock};
    Game game{generator};
    TextField* field = nullptr;
};

// The name field with the focus redraws its caret: what each blink of it costs, with the
// whole name in the line edit as it was before the field held long texts itself (range 2 is
// 0), and as the field now holds it (1).
void blinkInTheNameField(benchmark::State& state) {
    NameWindow window;
    TextField* field = window.field;
    const QString name = longName(static_cast<int>(state.range(0)), state.range(1));
    if (state.range(2) == 0) {
        field->setText(name);
    } else {
        field->setWholeText(name);
    }
    field->setFocus();
    QApplication::processEvents();
    // Where the caret blinks: at the end of the text, as after typing or pasting, a few
    // pixels wide.
    const QRect caret(field->width() / 2, 0, 4, field->height());
    for (auto _ : state) {
        field->repaint(caret);
    }
    state.SetLabel(scriptName(static_cast<int>(state.range(0))));
}
BENCHMARK(blinkInTheNameField)
    ->ArgsProduct({{0, 1, 2}, {32767, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void pressKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
    widget->repaint();
}

// With the focus in the name field and its caret at the end, a letter typed (range 1 is 0), or
// Home and then End (1), each drawn at once: in a plain line edit in the field's place holding
// the whole name, as the field was before it held long texts itself (range 2 is 0), and in the
// field (1).
void keysInTheNameField(benchmark::State& state) {
    NameWindow window;
    TextField* field = window.field;
    const QString name = longName(static_cast<int>(state.range(0)), 100000);
    QLineEdit* typedIn = field;
    if (state.range(2) == 0) {
        auto* plain = new QLineEdit(field->parentWidget());
        plain->setGeometry(field->geometry());
        plain->setFont(field->font());
        plain->setMaxLength(std::numeric_limits<int>::max());
        plain->setText(name);
        plain->show();
        typedIn = plain;
    } else {
        field->setWholeText(name);
    }
    typedIn->setFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        if (state.range(1) == 0) {
            pressKey(typedIn, Qt::Key_X, QStringLiteral("x"));
        } else {
            pressKey(typedIn, Qt::Key_Home);
            pressKey(typedIn, Qt::Key_End);
        }
    }
    state.SetLabel(scriptName(static_cast<int>(state.range(0))));
}
BENCHMARK(keysInTheNameField)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// "OK!" with the name typed, to the game window shown; then "Ver Estatísticas".
void acceptAndViewTheName(benchmark::State& state) {
    SystemClock clock;
    DiceGenerator generator(clock);
    Game game(generator);
    const QString name = longName(static_cast<int>(state.range(0)), state.range(1));
    for (auto _ : state) {
        game.windows.show(Fnome);
        Window& fnome = game.windows.refer(Fnome);
        fnome.setText(names::Tnome, name);
        QApplication::processEvents();
        press(fnome, names::Cok);
        press(game.windows.refer(F2), names::jogar);
        press(game.windows.refer(F2), names::cestatisticas);
        press(game.windows.refer(F3), names::Cverestatisticas);
        state.PauseTiming();
        press(game.windows.refer(F2), names::creset);
        state.ResumeTiming();
    }
    state.SetLabel(scriptName(static_cast<int>(state.range(0))));
}
BENCHMARK(acceptAndViewTheName)
    ->ArgsProduct({{0, 1, 2}, {32767, 100000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
