"""The game's windows and controls by the names its tables give them (print_tables prints the
tables): the desktop tests and benchmarks name them from here alone. The harness finds a
window by the caption and size, and a control by the accessible name, that the tables give
the name; a name the tables lack fails the test there and then.
"""

# The windows, and what each is, for the tests to say.
F1 = "F1"
FNOME = "Fnome"
FNNOME = "Fnnome"
F2 = "F2"
F3 = "F3"
FPROIBIDO = "fproibido"
FINSTRUCOES = "finstrucoes"
FAUTOR = "fautor"
WINDOWS = {F1: "the start window", FNOME: "the name window",
           FNNOME: "the missing-name warning", F2: "the game window",
           F3: "the statistics window", FPROIBIDO: "the no-play warning",
           FINSTRUCOES: "the rules window", FAUTOR: "the credits window"}

# The start window's buttons.
F1_START = "C1"  # "Começar Jogo"
F1_RULES = "Command2"  # "Instruções"
F1_QUIT = "Command1"  # "Sair"

# The name window's field and button.
FNOME_NAME = "Tnome"
FNOME_OK = "Cok"

# The game window: its buttons, the five boxes where the faces are shown, the hidden faces
# (a control array, indices 0 to 5), the first digit field (under the first box), the counts
# and the verdict of the last play.
F2_PLAY = "jogar"
F2_STATISTICS = "cestatisticas"
F2_RESET = "creset"
F2_LEAVE = "sair"
F2_FACE_BOXES = ("p1", "P2", "P3", "P4", "P5")
F2_FACES = "Pd1"
F2_FIRST_DIE = "t1"
F2_PLAYS = "tnj"
F2_WINS = "tv"
F2_VERDICT = "lgp"

# The statistics window: the player's name, the figures and the button that fills them in.
F3_PLAYER = "Tenome"
F3_PLAYS = "tjogadas"
F3_PERCENTAGE = "pv"
F3_SHOW = "Cverestatisticas"

# The credits' button, which ends the game.
FAUTOR_LEAVE = "csair"
