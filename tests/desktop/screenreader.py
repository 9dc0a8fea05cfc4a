"""Plays the real game by keyboard alone on an X11 desktop with the Orca screen reader
listening, and checks what it says. Speech goes to files instead of a sound card: a private
speech-dispatcher logs every request Orca sends it, and what Orca said is read from that log,
each utterance whole, even one that a later one cut short; it stays in
<work-dir>/transcript.txt. Orca cuts its speech short at every key it is told of, and it may
be told of a key late, after the game has answered it (Qt waits only a moment for a reader's
answer to a key before it handles the key itself): what stays audible then depends on the
machine's load. What stays audible goes to <work-dir>/audible.txt.

    screenreader.py <desktop> <zambelo> <print_tables> <work-dir>
"""

import html
import os
import re
import signal
import subprocess
import time

import harness
from names import F1, F1_START, F2, F3, FAUTOR, FNNOME, FNOME, FPROIBIDO

DIE = "[1-6]"
NUMERO = "N[ºo]"  # Orca reads the ordinal sign as an o
PROCESS_NAME = "orca-zambelo"  # this test's Orca, which no other "orca --replace" ends
# What a client sent, as speech-dispatcher logs it: "<client>:DATA:|<data>| (<length>)\n",
# the data with its own line ends.
PROTOCOL_DATA = re.compile(rb"(\d+):DATA:\|(.*?)\| \(\d+\)\n", re.DOTALL)


class Listener:
    """What Orca said since the last mark: every text it asked speech-dispatcher to speak,
    in order, read from speech-dispatcher's log of its protocol (the lines between a SPEAK
    command and the lone "." that ends them, and each CHAR or KEY command's character)."""

    def __init__(self, h):
        self.h = h
        self.protocol = os.path.join(h.work, "speech-protocol.log")
        self.transcript = os.path.join(h.work, "transcript.txt")
        self.start = 0
        self.read = 0  # bytes of the protocol log taken in: whole entries only
        self.texts = []
        self.unfinished = {}  # client -> the start of a line still being sent
        self.speaking = {}  # client -> the lines of a SPEAK not yet ended

    def utterances(self):
        if os.path.exists(self.protocol):
            with open(self.protocol, "rb") as log:
                log.seek(self.read)
                new = log.read()
            entries = list(PROTOCOL_DATA.finditer(new))
            for entry in entries:
                self.read_data(entry.group(1), entry.group(2))
            if entries:
                self.read += entries[-1].end()
        return self.texts

    def read_data(self, client, data):
        *lines, self.unfinished[client] = (self.unfinished.get(client, b"") + data).split(b"\r\n")
        for line in (line.decode("utf-8", "replace") for line in lines):
            if client in self.speaking:
                if line == ".":
                    text = " ".join(self.speaking.pop(client))
                    self.texts.append(html.unescape(re.sub(r"<[^>]*>", "", text)))
                else:
                    self.speaking[client].append(line[1:] if line.startswith("..") else line)
            elif line.upper() == "SPEAK":
                self.speaking[client] = []
            elif line.upper().startswith(("CHAR ", "KEY ")):
                # A typed key's echo: Orca 48 sends it as KEY, older ones as CHAR.
                self.texts.append(line.split(" ", 1)[1])

    def mark(self):
        self.start = len(self.utterances())

    def said(self):
        return re.sub(r"\s+", " ", " ".join(self.utterances()[self.start:]))

    def keep(self):
        with open(self.transcript, "w") as transcript:
            transcript.writelines(f"{text}\n" for text in self.utterances())

    def heard(self, what, pattern):
        """Waits until the speech since the last mark matches; returns the match."""
        found = self.wait(f'Orca saying {what} (/{pattern}/)',
                          lambda: re.search(pattern, self.said()))
        self.h.note(f"heard: {found.group(0)}")
        return found.group(0)

    def wait(self, what, condition):
        """Waits for Orca as harness.wait does; if it fails, Orca's stack at that moment goes
        to its log."""
        try:
            return self.h.wait(what, condition)
        except harness.Failure:
            stack = dump_orca_stack(self.h)
            self.h.fail(f'{what}: not within {harness.TIMEOUT} s; it said: "{self.said()}"; '
                        f"its stack then: {stack}")

    def keys(self, *keys):
        """Presses keys with the reader listening afresh, one at a time as a listening player
        would: before the next key, Orca has said the key's echo and its answer. Keys sent
        to a busy reader queue up on the accessibility bus and reach Orca after the game
        has answered them; Orca was seen to fall silent for the rest of a game then."""
        self.mark()
        for number, key in enumerate(keys, 1):
            said = len(self.utterances())
            harness.run("xdotool", "key", key)
            if number < len(keys):
                self.wait(f"Orca answering {key}, key {number} of {keys}",
                          lambda: len(self.utterances()) >= said + 2)

    def type(self, text):
        """Types one character at a time, each once Orca has echoed the one before."""
        for character in text:
            said = len(self.utterances())
            harness.run("xdotool", "type", character)
            self.wait(f'Orca echoing "{character}" of "{text}"',
                      lambda: len(self.utterances()) > said)


def dump_orca_stack(h):
    """Has Orca's fault handler write the stack of each of its threads to its log."""
    orca = orca_process(h)
    if orca is None:
        return "nowhere: Orca is gone"
    os.kill(orca, signal.SIGABRT)
    log = h.processes["orca"][1]
    try:
        h.wait("Orca's stack in its log", lambda: "most recent call first" in h.log("orca"))
    except harness.Failure:
        return f"not in {log}"
    return log


def orca_process(h):
    """Orca's process id as the harness sees it: the child of unshare, where it has one."""
    started = h.processes["orca"][0]
    if started.args[0] != "unshare":
        return started.pid
    unshare = started.pid
    try:
        with open(f"/proc/{unshare}/task/{unshare}/children") as children:
            return int(children.read().split()[0])
    except (OSError, IndexError):
        return None


def start_speech(h, listener):
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"), exist_ok=True)
    audible = os.path.join(h.work, "audible.txt")
    open(audible, "w").close()
    with open(os.path.join(config, "speechd.conf"), "w") as settings:
        settings.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       f'CustomLogFile "protocol" "{listener.protocol}"\n'
                       'AddModule "transcript" "sd_generic" "transcript.conf"\n'
                       'DefaultModule "transcript"\nLanguageDefaultModule "en" "transcript"\n'
                       'DefaultLanguage "en"\n')
    with open(os.path.join(config, "modules", "transcript.conf"), "w") as module:
        module.write(f"GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> {audible}\"\n"
                     'GenericDelimiters ""\nAddVoice "en" "MALE1" "default"\n'
                     'GenericLanguage "en" "en" "utf-8"\n')
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    h.spawn("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                  "--config-dir", config, "--log-dir", h.work,
                                  "--communication-method", "unix_socket",
                                  "--socket-path", socket])
    h.wait("speech-dispatcher starting", lambda: os.path.exists(socket),
           alive="speech-dispatcher")
    listener.mark()
    # Orca refuses to start beside any other Orca of the same user, and with --replace ends
    # them all, other sessions' too: in a process namespace of its own, it sees none.
    # Its fault handler writes its stack to its log when it is told to abort.
    # Another session's "orca --replace" ends every process named "orca" of the same user,
    # this test's too (both screen-reader tests were seen to lose their Orca at the same
    # moment): Orca names its process through the setproctitle module if there is one, and
    # the one it finds here gives it another name.
    names = os.path.join(h.work, "orca-name")
    os.makedirs(names, exist_ok=True)
    with open(os.path.join(names, "setproctitle.py"), "w") as module:
        module.write("import ctypes\n\n\ndef setproctitle(name):\n"
                     f"    ctypes.CDLL('libc.so.6').prctl(15, b'{PROCESS_NAME}', 0, 0, 0)\n")
    h.spawn("orca", own_processes() + ["orca", f"--debug-file={h.work}/orca-debug.txt"],
            env=dict(os.environ, PYTHONFAULTHANDLER="1", PYTHONPATH=names))
    listener.heard("that it is on", "Screen reader on")
    h.note("Orca is speaking")


def own_processes():
    """What starts a program in a process namespace of its own. Root makes one directly, a
    user inside a user namespace of their own (keeping their user id, which the session bus
    checks). Where neither can be made (inside a chroot), the program runs beside the rest:
    the screen-reader tests then hold a lock of their own, so only one Orca runs at a time."""
    namespace = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        namespace[1:1] = ["--user", "--map-current-user"]
    probe = subprocess.run(namespace + ["true"], capture_output=True)
    return namespace if probe.returncode == 0 else []


def close_with_alt_f4(h, ear, window):
    """Alt+F4 on the window, once it is the active one: the window manager closes that."""
    h.wait_active(window, f"{window}, which Alt+F4 closes")
    ear.keys("alt+F4")
    h.wait_gone(window, f"{window} after Alt+F4")


class Reader(harness.Hand):
    """The harness's way to the game window by keyboard alone, with Orca listening: what it
    says as each window arrives."""
    ARRIVING = {F1: ("the start window's first button", "Começar Jogo"),
                FNOME: ("the name field", "Insira o seu nome"),
                FNNOME: ("both lines of the missing-name warning",
                         r"O nome do jogador não foi inserido\. ?"
                         r"Tem de inserir o nome do jogador para poder jogar!"),
                F2: ("the first die's field", "Dado 1")}

    def __init__(self, h, ear):
        super().__init__(h)
        self.ear = ear

    def arrived(self, shown):
        self.ear.heard(*self.ARRIVING[shown.name])

    def press(self, shown, button):
        # "Começar Jogo" has the focus as F1 arrives; the name field before each "OK!".
        self.ear.keys(*(["Return"] if button == F1_START else ["Tab", "Return"]))

    def write(self, shown, field, text):
        self.ear.keys("shift+Tab")
        self.ear.heard("the name field again", "Insira o seu nome")
        self.ear.mark()
        self.ear.type(text)

    def close(self, warning):
        close_with_alt_f4(self.h, self.ear, warning)


def statistics_refused(h, ear):
    """"Estatísticas" before any play: the no-play warning, read out whole."""
    ear.keys(*["Tab"] * 6)  # t2, t4, t5, tv, tnj, JOGAR
    ear.heard("JOGAR", "JOGAR")
    ear.keys("Tab", "Tab", "Tab", "Return")  # SAIR, Reset, Estatísticas
    fproibido = h.wait_window(FPROIBIDO)
    ear.heard("both lines of the no-play warning",
              r"Ainda não foi efectuada uma jogada! ?"
              r"Para consultar as estatísticas tem de efectuar pelo menos uma jogada!")
    close_with_alt_f4(h, ear, fproibido)
    ear.heard("the game window's focus back on Estatísticas", "Estatísticas")
    ear.keys("shift+Tab", "shift+Tab", "shift+Tab")
    ear.heard("JOGAR again", "JOGAR")


def play(h, ear):
    """Each play is heard with its verdict and five dice, and the verdict follows the rule:
    a win needs a 5 and no 6. Returns the wins."""
    wins = 0
    for key in ("space", "Return", "space"):
        ear.keys(key)
        started = time.monotonic()
        heard = ear.heard(f"a play after {key}",
                          rf"(Ganhou|Perdeu) esta jogada! Dados: {DIE}, {DIE}, {DIE}, {DIE}, {DIE}")
        h.note(f"  ... {(time.monotonic() - started) * 1000:.0f} ms after the key")
        dice = heard.split("Dados: ")[1]
        expected = "Ganhou" if "5" in dice and "6" not in dice else "Perdeu"
        wins += expected == "Ganhou"
        if not heard.startswith(expected):
            h.fail(f'heard "{heard}": the dice make it "{expected}"')
    return wins


def review(h, ear, what, focus_line, *lines):
    """Orca's flat review, line by line upwards from the focus to the window's top line:
    every line given is heard, in this order; the last is the top line."""
    top = lines[-1]
    ear.keys("KP_Up")
    ear.heard(f"the review's first line in {what}", focus_line)
    for line in lines:
        ear.mark()
        while not re.search(line, ear.said()):
            if re.search(top, ear.said()):
                h.fail(f"flat review of {what} missed /{line}/ before its top line")
            ear.mark()
            h.keys("KP_Home")
            h.wait("the previous line", lambda: re.search("[^ ]", ear.said()))
        h.note(f"reviewed: {ear.said()}")


def statistics(h, ear, wins):
    """"Ver Estatísticas": the name, the plays and the percentage, each with its label; then
    each field, read once."""
    ear.keys("Tab", "Tab", "Tab", "Return")  # SAIR, Reset, Estatísticas
    h.wait_window(F3)
    ear.heard("the plays field", f"{NUMERO} de jogadas")
    percentage = {0: "0", 1: "33.33", 2: "66.67", 3: "100"}[wins]
    escaped = re.escape(percentage)
    ear.keys("Tab", "Tab", "Return")
    ear.heard("the figures",
              rf"Nome do jogador: Ana\. ?{NUMERO} de jogadas: 3\. ?% de vitórias: {escaped}\.")
    review(h, ear, "the statistics window", "Ver Estatísticas", f"% de vitórias: {escaped}",
           f"{NUMERO} de jogadas: 3", "Ana", "^ ?Estatísticas ?$")

    for label, value in (("Nome do jogador", "Ana"), (f"{NUMERO} de jogadas", "3"),
                         ("% de vitórias", percentage)):
        ear.keys("Tab")
        ear.heard(f"the field {label}", rf"{label} .*{re.escape(value)} selected")
        # Once, whole: the value does not come again, nor cut short.
        count = len(re.findall(rf"(^| ){re.escape(value)}[^ ]*", ear.said()))
        if count != 1:
            h.fail(f'the field {label} was read {count} times: "{ear.said()}"')


def reset_and_leave(h, ear, f2):
    """"Reset" is heard when the name window takes the focus; then leave by "SAIR"."""
    ear.keys("alt+Tab")
    h.wait_active(f2, "F2 after Alt+Tab")
    ear.keys("shift+Tab")  # from Estatísticas, pressed last
    ear.heard("Reset", "Reset")
    ear.keys("Return")
    h.wait_window(FNOME)
    ear.heard("the counts back at 0", rf"{NUMERO} de jogadas: 0\. ?{NUMERO} de vitórias: 0\.")

    ear.keys("shift+Tab")
    ear.heard("the name field", "Insira o seu nome")
    ear.type("Rui")
    ear.keys("Tab", "Return")
    h.wait_window(F2)
    ear.heard("Reset again", "Reset")
    if re.search("esta jogada", ear.said()):
        h.fail(f'the game window said its last play again: "{ear.said()}"')
    ear.keys("shift+Tab", "Return")  # SAIR
    h.wait_window(FAUTOR)
    ear.heard("the credits' SAIR", "SAIR")
    ear.keys("Return")
    h.wait_exit('after "SAIR" of the credits')


def screenreader(h):
    ear = Listener(h)
    try:
        start_speech(h, ear)
        ear.mark()
        h.launch()
        f2 = harness.reach_game_window(h, Reader(h, ear), name="Ana", refuse_empty=True)
        statistics_refused(h, ear)
        wins = play(h, ear)
        review(h, ear, "the game window", "JOGAR Reset Estatísticas SAIR",
               f"{NUMERO} de jogadas: 3", f"{NUMERO} de vitórias: {wins}",
               "(Ganhou|Perdeu) esta jogada!", "Dado1 Dado2 Dado3 Dado4 Dado5",
               f"Dado 1: {DIE} .*Dado 2: {DIE} .*Dado 3: {DIE} .*Dado 4: {DIE} .*Dado 5: {DIE}",
               'Clique em "JOGAR" para jogar!')
        statistics(h, ear, wins)
        reset_and_leave(h, ear, f2)
    finally:
        ear.keep()
    h.note(f"transcript: {ear.transcript}")


if __name__ == "__main__":
    harness.main(screenreader)
