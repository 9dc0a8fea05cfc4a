#!/usr/bin/env bash
# The real game under Xvfb and openbox with qt6ct's dark "darker" scheme: the
# game window must look as it does on a desktop without a colour scheme, when
# it starts under the scheme and when the desktop switches to it and back.
#
#   tests/desktop/colours.sh <path-to-zambelo> [<work-dir>]
#
# Screenshots go to <work-dir> (default: a "colours" folder beside the program).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/xsession.sh
source "$here/xsession.sh"

program=$(realpath "${1:?usage: colours.sh <path-to-zambelo> [<work-dir>]}")
work=$(realpath -m "${2:-$(dirname "$program")/colours}")

# qt6ct only looks at its settings again some seconds after they change.
XS_TIMEOUT=20
XS_DEADLINE=150

readonly SCHEMES=/usr/share/qt6ct/colors
# The game window's push buttons, in twips: the platform draws them in the
# desktop's own colours, so they are left out of the comparison with the
# plain desktop, with the 2-pixel sunken borders of the picture boxes.
readonly F2_BUTTONS=("120 6600 1935 615" "2280 6600 1935 615" "4440 6600 1815 615"
    "6480 6600 1935 615")
readonly F2_BOXES=("1320 1080 735 735" "2640 1080 735 735" "3960 1080 735 735"
    "5280 1080 735 735" "6600 1080 735 735" "5640 3120 4335 3015" "120 3360 2055 2415")

# Settings for qt6ct: a colour scheme, or none for its style's own palette.
# Written whole and moved into place, as qt6ct itself saves them.
use_scheme() {
    local folder=$XDG_CONFIG_HOME/qt6ct custom=true scheme=$1
    [[ $scheme != none ]] || custom=false scheme=darker
    mkdir -p "$folder"
    printf '[Appearance]\ncolor_scheme_path=%s/%s.conf\ncustom_palette=%s\nstyle=Fusion\n' \
        "$SCHEMES" "$scheme" "$custom" >"$folder/next.conf"
    mv "$folder/next.conf" "$folder/qt6ct.conf"
}

# Starts the game, with qt6ct as platform theme unless told "plain", and goes
# through the start and name windows to the game window, whose id goes to F2.
open_game_window() {
    if [[ $1 == plain ]]; then
        unset QT_QPA_PLATFORMTHEME
    else
        export QT_QPA_PLATFORMTHEME=qt6ct
    fi
    xs_launch "$program"
    xs_wait_window "the start window F1" '^ZAMBELO$' 8235 6645
    local f1=$XS_ID
    xs_wait_active "$f1" "F1"
    xs_click "$f1" 3120 5760 1935 495 # "Começar Jogo"
    xs_wait_window "the name window Fnome" '^ZAMBELO$' 3990 3765
    local fnome=$XS_ID
    xs_click "$fnome" 840 1440 2295 495 # the name field
    xs_wait_active "$fnome" "Fnome"
    xdotool type --delay 30 "Joana"
    xs_click "$fnome" 1440 2400 1095 495 # "OK!"
    xs_wait_window "the game window F2" '^ZAMBELO - Jogar$' 8490 7425
    F2=$XS_ID
    xs_wait_active "$F2" "F2"
    xdotool mousemove 0 0 # no hover mark on any button
}

# The game window's client area as <name>.png, once it has settled: two
# captures a moment apart must agree.
capture() {
    local name=$1
    import -window "$F2" "$work/$name.png"
    until sleep 0.3 && import -window "$F2" "$work/$name-again.png" &&
        [[ $(compare -metric AE "$work/$name.png" "$work/$name-again.png" null: 2>&1) == 0 ]]; do
        xs_check_deadline "waiting for the game window to settle"
        mv "$work/$name-again.png" "$work/$name.png"
    done
    rm -f "$work/$name-again.png"
    xs_note "screenshot $work/$name.png"
}

# A copy of a capture with the parts that keep the platform's look painted over.
masked() {
    local source=$1 target=$2 rect left top width height draw=()
    for rect in "${F2_BUTTONS[@]}"; do
        read -r left top width height <<<"$rect"
        draw+=(-draw "rectangle $((left / 15)),$((top / 15)) $(((left + width) / 15 - 1)),$(((top + height) / 15 - 1))")
    done
    for rect in "${F2_BOXES[@]}"; do
        read -r left top width height <<<"$rect"
        local x0=$((left / 15)) y0=$((top / 15)) x1=$(((left + width) / 15 - 1)) y1=$(((top + height) / 15 - 1))
        draw+=(-draw "rectangle $x0,$y0 $x1,$((y0 + 1))" -draw "rectangle $x0,$((y1 - 1)) $x1,$y1"
            -draw "rectangle $x0,$y0 $((x0 + 1)),$y1" -draw "rectangle $((x1 - 1)),$y0 $x1,$y1")
    done
    convert "$source" -fill magenta "${draw[@]}" "$target"
}

# Pixels that differ between two captures (all of them, or outside the platform's parts).
#   differing all|masked <a> <b>
differing() {
    local a=$work/$2.png b=$work/$3.png
    if [[ $1 == masked ]]; then
        masked "$a" "$work/$2-masked.png"
        masked "$b" "$work/$3-masked.png"
        a=$work/$2-masked.png b=$work/$3-masked.png
    fi
    compare -metric AE "$a" "$b" "$work/diff-$2-$3.png" 2>&1 || true
}

expect_same() {
    local n
    n=$(differing "$1" "$2" "$3")
    [[ $n == 0 ]] || xs_fail "$2 and $3 differ in $n pixels (see $work/diff-$2-$3.png)"
}

# Waits until the game window shows what <expected>.png shows, all or outside
# the platform's parts, and keeps that capture as <name>.png.
wait_until_like() {
    local mode=$1 expected=$2 name=$3
    local until=$((SECONDS + XS_TIMEOUT))
    while :; do
        capture "$name"
        [[ $(differing "$mode" "$name" "$expected") != 0 ]] || return 0
        ((SECONDS < until)) ||
            xs_fail "the game window did not come to look like $expected.png ($work/$name.png; differences in $work/diff-$name-$expected.png)"
        sleep 0.5
    done
}

# The colours a text rectangle (twips) shows: its background, the most common,
# and the one farthest from it must differ as black does from white.
expect_black_and_white() {
    local what=$1 left=$3 top=$4 width=$5 height=$6 colours
    colours=$(convert "$work/$2.png" -crop "$((width / 15))x$((height / 15))+$((left / 15))+$((top / 15))" \
        -format %c histogram:info:- | sort -rn)
    [[ $(head -1 <<<"$colours") == *"#000000"* ]] ||
        xs_fail "$what in $2.png is not on black: $(head -3 <<<"$colours")"
    grep -q '#FFFFFF' <<<"$colours" || xs_fail "$what in $2.png has no white text: $(head -3 <<<"$colours")"
}

leave_game() {
    kill "$XS_GAME"
    xs_poll "waiting for the game to end" xs_game_ended || xs_fail "the game did not end"
    xs_reap
}

played() {
    local name=$1
    xs_click "$F2" "${F2_JOGAR[@]}"
    xdotool mousemove 0 0
    xs_poll "waiting for the play" xs_more_colours 4 "$F2" "${F2_VERDICT[@]}" 0 ||
        xs_fail "the play was not drawn"
    capture "$name"
    import -frame -window "$F2" "$work/$name-framed.png"
    expect_black_and_white "the verdict" "$name" "${F2_VERDICT[@]}"
    expect_black_and_white "the wins" "$name" "${F2_TV[@]}"
    expect_black_and_white "the plays" "$name" "${F2_TNJ[@]}"
}

main() {
    xs_start "$work"
    rm -f "$work"/*.png

    xs_note "on a desktop without a colour scheme"
    open_game_window plain
    capture default
    played default-played
    leave_game

    xs_note "started under qt6ct's darker scheme"
    use_scheme darker
    open_game_window qt6ct
    capture darker
    expect_same masked default darker
    played darker-played
    leave_game

    xs_note "qt6ct without a scheme, then switched to darker and back"
    use_scheme none
    open_game_window qt6ct
    capture plain
    expect_same all default plain
    use_scheme darker
    wait_until_like all darker switched
    use_scheme none
    wait_until_like all plain switched-back
    leave_game

    xs_note "passed in $((SECONDS - XS_START_SECONDS)) s"
}

main
