#include "application.h"
#include "firstframe.h"
#include "game.h"
#include "generator.h"
#include "startup.h"
#include "windowunits.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <optional>

namespace {

struct OptionText {
    const char* shortName;
    const char* longName;
    const char* description;
};

constexpr std::array options{
    OptionText{"h", "help", "Mostra esta ajuda e termina."},
    OptionText{"v", "version", "Mostra a versão do jogo e termina."},
};

void printHelp() {
    std::printf("Utilização: zambelo [opção]\n\n"
                "ZAMBELO, um jogo de dados para um jogador.\n\n"
                "Opções:\n");
    for (const auto& option : options) {
        std::printf("  -%s, --%-9s %s\n", option.shortName, option.longName, option.description);
    }
}

void addGameOptions(QCommandLineParser& parser) {
    for (const auto& option : options) {
        parser.addOption(QCommandLineOption(QStringList{option.shortName, option.longName}));
    }
}

// The game itself reads no arguments: --help and --version are answered before any display
// is needed. Returns the exit status when the program ends here.
std::optional<int> answerHelpOrVersion(const QStringList& arguments) {
    QCommandLineParser parser;
    addGameOptions(parser);
    parser.parse(arguments); // Qt's own options are not known yet: only these two count here
    if (parser.isSet(options[0].longName)) {
        printHelp();
        return EXIT_SUCCESS;
    }
    if (parser.isSet(options[1].longName)) {
        std::printf("zambelo %s\n", ZAMBELO_VERSION);
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

// What is left once Qt has taken its own options (-platform, -style, -session, ...) must be
// nothing at all.
bool refuseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    addGameOptions(parser);
    if (parser.parse(arguments) && parser.positionalArguments().isEmpty()) {
        return false;
    }
    const auto unknown = parser.unknownOptionNames();
    const QString wrong =
        unknown.isEmpty() ? parser.positionalArguments().constFirst()
                          : (unknown.constFirst().size() == 1 ? "-" : "--") + unknown.constFirst();
    std::fprintf(stderr, "zambelo: argumento desconhecido «%s»; experimente «zambelo --help».\n",
                 qUtf8Printable(wrong));
    return true;
}

// The platform Qt is asked for, if any: -platform, else QT_QPA_PLATFORM.
QString platformAskedFor(const QStringList& arguments) {
    const qsizetype option = arguments.indexOf(QStringLiteral("-platform"));
    return option >= 0 && option + 1 < arguments.size() ? arguments[option + 1]
                                                        : qEnvironmentVariable("QT_QPA_PLATFORM");
}

// Qt's own platforms for a desktop need a display server; offscreen and the like do not.
bool displayMissing(const QString& platform) {
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QtMessageHandler qtMessages = nullptr;
QString askedPlatform;
bool platformNotFound = false;

// A platform plug-in that is missing, or a display that is named but cannot be opened, ends
// Qt's start-up with a fatal message: the player reads one line instead, and the program exits
// as from any other failure.
void refuseUnstartedPlatform(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.qpa.plugin") == 0 &&
        message.startsWith("Could not find the Qt platform plugin")) {
        platformNotFound = true;
    }
    if (type == QtFatalMsg) {
        if (platformNotFound) {
            std::fprintf(stderr,
                         "zambelo: não foi possível carregar o plug-in de plataforma «%s» do Qt.\n",
                         qUtf8Printable(askedPlatform));
        } else {
            std::fprintf(stderr, "zambelo: não foi possível abrir o ecrã gráfico.\n");
        }
        std::_Exit(EXIT_FAILURE);
    }
    qtMessages(type, context, message);
}

// Qt 6.4 draws windows on screens of 15 bits of colour and more; on fewer (8-bit colour maps) it
// has no image format for them, and paints nothing.
constexpr int fewestColourBits = 15;

bool screenUndrawable() {
    const int depth = QGuiApplication::primaryScreen()->depth();
    if (depth >= fewestColourBits) {
        return false;
    }
    std::fprintf(stderr,
                 "zambelo: o ecrã gráfico tem %d bits de cor e o jogo precisa de %d ou mais.\n",
                 depth, fewestColourBits);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // One heap for every thread: the pool thread that reads the fonts would keep a heap of its
    // own, with its own free memory (bench/footprint.sh: the start window at 1.17 times the
    // one-label window's memory instead of 1.13, every window opened at 1.63 instead of 1.58).
    mallopt(M_ARENA_MAX, 1);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (const auto status = answerHelpOrVersion(arguments)) {
        return *status;
    }
    askedPlatform = platformAskedFor(arguments);
    if (displayMissing(askedPlatform)) {
        std::fprintf(stderr, "zambelo: não há ecrã gráfico onde abrir o jogo "
                             "(nem DISPLAY nem WAYLAND_DISPLAY estão definidos).\n");
        return EXIT_FAILURE;
    }

    prepareEnvironment();
    qtMessages = qInstallMessageHandler(refuseUnstartedPlatform);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    if (refuseArguments(QCoreApplication::arguments()) || screenUndrawable()) {
        return EXIT_FAILURE;
    }
    QTranslator qtTexts;
    prepareApplication(app, qtTexts);
    // Watching after the icon, which follows the first frame, it notes that frame first.
    FirstFrameLog::startIfAsked(app);

    SystemClock clock;
    DiceGenerator generator(clock);
    Game game(generator);
    QObject::connect(&game.windows, &Registry::ended, &app, &QCoreApplication::quit);
    // Presses queued faster than the game plays them (a key held down, a stalled display) leave
    // the heap with the queue's free memory once they have drained: it goes back to the system
    // once the game has rested a moment after its last press (bench/burst.sh: after 100,000
    // presses the game holds 1.3 times its memory before them, 5.6 times without).
    QTimer handBack;
    handBack.setSingleShot(true);
    handBack.setInterval(std::chrono::seconds(1));
    QObject::connect(&handBack, &QTimer::timeout, [] { malloc_trim(0); });
    QObject::connect(&game.windows, &Registry::buttonClicked, &handBack,
                     qOverload<>(&QTimer::start));
    game.windows.show(F1);
    return QApplication::exec();
}
