#!/usr/bin/env bash
# The program's command line, each case run without any display in the environment:
# --help and --version answer in Portuguese, Qt's own options are Qt's, anything else is
# refused, and without a display or a platform plug-in the game says so in one line instead of
# aborting.
#
#   tests/app/command_line.sh <path-to-zambelo>
set -uo pipefail

program=${1:?usage: command_line.sh <path-to-zambelo>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readonly HELP='Utilização: zambelo [opção]

ZAMBELO, um jogo de dados para um jogador.

Opções:
  -h, --help      Mostra esta ajuda e termina.
  -v, --version   Mostra a versão do jogo e termina.'
readonly NO_DISPLAY='zambelo: não há ecrã gráfico onde abrir o jogo (nem DISPLAY nem WAYLAND_DISPLAY estão definidos).'
readonly NOT_OPENED='zambelo: não foi possível abrir o ecrã gráfico.'
readonly NO_PLUGIN='zambelo: não foi possível carregar o plug-in de plataforma «bogus» do Qt.'

failures=0

# check <label> <status> <stdout> <last stderr line> [VAR=value ...] -- [argument ...]
check() {
    local label=$1 status=$2 out=$3 err=$4
    shift 4
    local settings=()
    while [[ $1 != -- ]]; do
        settings+=("$1")
        shift
    done
    shift
    local actual=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
        timeout 20 "$program" "$@" >"$work/out" 2>"$work/err" || actual=$?
    local got_out got_err
    got_out=$(cat "$work/out")
    got_err=$(tail -n 1 "$work/err")
    if [[ $actual != "$status" || $got_out != "$out" || $got_err != "$err" ]]; then
        echo "FAIL: $label"
        echo "  status $actual, expected $status"
        echo "  standard output:"
        sed 's/^/    /' "$work/out"
        echo "  standard error:"
        sed 's/^/    /' "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: $label"
    fi
}

check "--help" 0 "$HELP" "" -- --help
check "-h" 0 "$HELP" "" -- -h
check "--version" 0 "zambelo 1.0" "" -- --version
check "-v" 0 "zambelo 1.0" "" -- -v
check "--version after Qt's own options" 0 "zambelo 1.0" "" -- -platform offscreen --version
# Qt takes its own options (-platform, -style, -session, ...); what is left is refused.
offscreen=QT_QPA_PLATFORM=offscreen
check "an unknown option" 1 "" 'zambelo: argumento desconhecido «--jogar»; experimente «zambelo --help».' $offscreen -- --jogar
check "an unknown short option" 1 "" 'zambelo: argumento desconhecido «-x»; experimente «zambelo --help».' $offscreen -- -x
check "an argument" 1 "" 'zambelo: argumento desconhecido «Joana»; experimente «zambelo --help».' $offscreen -- Joana
check "an argument after Qt's own options" 1 "" 'zambelo: argumento desconhecido «Joana»; experimente «zambelo --help».' -- -platform offscreen -style Fusion Joana
check "no display at all" 1 "" "$NO_DISPLAY" --
check "no display for the X11 platform" 1 "" "$NO_DISPLAY" QT_QPA_PLATFORM=xcb --
check "a display that cannot be opened" 1 "" "$NOT_OPENED" DISPLAY=:65000 --
check "a platform plug-in that does not exist" 1 "" "$NO_PLUGIN" QT_QPA_PLATFORM=bogus --
check "a platform plug-in named by -platform" 1 "" "$NO_PLUGIN" DISPLAY=:65000 -- -platform bogus

((failures == 0))
