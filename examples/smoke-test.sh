#!/usr/bin/env bash
# Runs an example for a number of frames in the working directory, and fails unless it exits
# cleanly and prints the expected line (when one is given):
#   smoke-test.sh headless PROGRAM FRAMES [LINE]   with no X display
#   smoke-test.sh window   PROGRAM FRAMES [LINE]   in a window on DISPLAY, which must open and
#                                                  find its font
#   smoke-test.sh nowhere  PROGRAM                 played with no X display and no back end
#                                                  named: says so and ends with status 1
# SMOKE_EMULATOR, when set, runs the program (wine, for a Windows build), whose line ends are
# then read without their carriage returns.
# The X server refuses a connection now and then under load, and Xvfb resets when its last
# client leaves; a run that could not open its window changed nothing but its log, so it is run
# again.
set -uo pipefail
mode=$1
program=$2
frames=${3:-}
expected=${4:-}

run() {
    rm -f morvane.log
    "$@" ${SMOKE_EMULATOR:-} "$program" "$frames" >smoke-output.txt 2>smoke-errors.txt
    status=$?
    sed -i 's/\r$//' smoke-output.txt
}

if [ "$mode" = nowhere ]; then
    rm -f morvane.log
    env -u DISPLAY -u MORVANE_BACKEND timeout 30 ${SMOKE_EMULATOR:-} "$program" </dev/null >smoke-output.txt 2>smoke-errors.txt
    status=$?
    cat smoke-errors.txt >&2
    [ "$status" -eq 1 ] || { echo "exit status $status, not 1 (124: it ran on unseen)" >&2; exit 1; }
    grep -q "no window or terminal to play in" smoke-errors.txt || { echo "no line said why" >&2; exit 1; }
    exit 0
fi
if [ "$mode" = window ] && [ -z "${DISPLAY:-}" ]; then
    echo "no X display: skipped"
    exit 77
fi
if [ "$mode" = headless ]; then
    run env -u DISPLAY
else
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        run
        if ! grep -q "open X11 display" smoke-errors.txt && ! grep -qs "Failed to create window" morvane.log; then
            break
        fi
        sleep "0.$attempt"
    done
fi
cat smoke-output.txt
cat smoke-errors.txt >&2
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
if [ "$mode" = window ] && grep -E "Failed to (create window|load font)" morvane.log >&2; then
    exit 1
fi
if [ -n "$expected" ] && ! grep -qxF "$expected" smoke-output.txt; then
    echo "expected the line '$expected'" >&2
    exit 1
fi
