#!/usr/bin/env bash
# A plain build on a machine that has what building the game needs but not the test tools
# (their absence is simulated): configuring and building work, and say once each that the tests
# and the benchmarks are left out; asking for either by name fails at configuring.
#
#   tests/app/plain_build.sh <source-dir> <work-dir>
set -uo pipefail

source_dir=${1:?usage: plain_build.sh <source-dir> <work-dir>}
work=${2:?usage: plain_build.sh <source-dir> <work-dir>}
rm -rf "$work"
mkdir -p "$work"
readonly WITHOUT_TOOLS=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

failures=0
fail() {
    echo "FAIL: $1"
    [[ -z ${2:-} ]] || sed 's/^/    /' "$2"
    failures=$((failures + 1))
}

if ! cmake -S "$source_dir" -B "$work/plain" "${WITHOUT_TOOLS[@]}" >"$work/configure.log" 2>&1; then
    fail "configuring without GoogleTest and Google Benchmark" "$work/configure.log"
else
    for part in tests benchmarks; do
        count=$(grep -c "^-- The $part are left out: " "$work/configure.log")
        ((count == 1)) || fail "configuring says $count times, not once, that the $part are left out" \
            "$work/configure.log"
    done
    if ! cmake --build "$work/plain" -j "$(nproc)" >"$work/build.log" 2>&1; then
        fail "building without GoogleTest and Google Benchmark" "$work/build.log"
    elif [[ ! -x $work/plain/app/zambelo ]]; then
        fail "the plain build made no game at app/zambelo"
    else
        echo "ok: a plain build makes the game and says the tests and benchmarks are left out"
    fi
fi

# check_required <option> <package>: the option ON without its package stops configuring.
check_required() {
    if cmake -S "$source_dir" -B "$work/$1" -D"$1"=ON "${WITHOUT_TOOLS[@]}" >"$work/$1.log" 2>&1; then
        fail "$1=ON configured without $2" "$work/$1.log"
    elif ! grep -q "$2" "$work/$1.log"; then
        fail "$1=ON failed without naming $2" "$work/$1.log"
    else
        echo "ok: $1=ON requires $2"
    fi
}
check_required ZAMBELO_TESTS GTest
check_required ZAMBELO_BENCHMARKS benchmark

((failures == 0))
