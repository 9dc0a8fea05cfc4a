#!/usr/bin/env bash
# Installs the build into a staging folder, as a package build would, and checks
# that the program, its menu entry, its AppStream description and every icon landed
# where a desktop looks for them, and that they refer to one another by the right names;
# and that the manual pages and the copyright are there.
#
#   tests/desktop/install_check.sh <build-dir> <staging-dir>
set -euo pipefail

build=${1:?usage: install_check.sh <build-dir> <staging-dir>}
stage=${2:?usage: install_check.sh <build-dir> <staging-dir>}
prefix=/usr

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

install_into_stage() {
    rm -rf "$stage"
    DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$stage.log" 2>&1 ||
        fail "cmake --install failed: $(cat "$stage.log")"
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    local header
    header=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
    [[ ${header:0:16} == 89504e470d0a1a0a ]] || return 1
    echo "$((16#${header:32:8}))x$((16#${header:40:8}))"
}

check_program() {
    local program=$stage$prefix/bin/zambelo
    [[ -f $program && -x $program ]] || fail "no executable program at $program"
}

check_desktop_entry() {
    local entry=$stage$prefix/share/applications/io.github.zambelo.desktop
    [[ -f $entry ]] || fail "no desktop entry at $entry"
    desktop-file-validate "$entry" || fail "the installed desktop entry does not validate"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [[ -x $stage$prefix/bin/$exec ]] || fail "Exec=$exec names no installed program"
    [[ $icon == zambelo ]] || fail "Icon=$icon is not the installed icon's name"
}

check_metainfo() {
    local metainfo=$stage$prefix/share/metainfo/io.github.zambelo.metainfo.xml
    [[ -f $metainfo ]] || fail "no AppStream description at $metainfo"
    grep -q '<id>io.github.zambelo</id>' "$metainfo" ||
        fail "the AppStream description's id is not io.github.zambelo"
    grep -q '<launchable type="desktop-id">io.github.zambelo.desktop</launchable>' "$metainfo" ||
        fail "the AppStream description does not launch io.github.zambelo.desktop"
}

check_icons() {
    local size icon actual
    for size in 16 32 48 64 128 256; do
        icon=$stage$prefix/share/icons/hicolor/${size}x${size}/apps/zambelo.png
        [[ -f $icon ]] || fail "no ${size}x${size} icon at $icon"
        actual=$(png_size "$icon") || fail "$icon is not a PNG"
        [[ $actual == "${size}x${size}" ]] || fail "$icon is $actual, not ${size}x${size}"
    done
}

# The manual pages, Portuguese and English, each compressed and naming the program.
check_manuals() {
    local page
    for page in man/man6/zambelo.6.gz man/pt/man6/zambelo.6.gz; do
        page=$stage$prefix/share/$page
        [[ -f $page ]] || fail "no manual page at $page"
        gzip -t "$page" || fail "$page is not compressed whole"
        zcat "$page" | grep -q '^\.TH ZAMBELO 6 ' || fail "$page is not the section 6 page of ZAMBELO"
    done
    zcat "$stage$prefix/share/man/pt/man6/zambelo.6.gz" | grep -q '^\.SH DESCRIÇÃO$' ||
        fail "the Portuguese manual page has no DESCRIÇÃO"
    [[ -f $stage$prefix/share/doc/zambelo/copyright ]] || fail "no copyright file"
}

install_into_stage
check_program
check_desktop_entry
check_metainfo
check_icons
check_manuals
echo "installed files:"
(cd "$stage" && find . -type f | sort | sed 's/^\./    /')
