#!/bin/sh
# Bytes per second a program sends through its terminal while played: it runs in a 160 x 48 tmux
# pane, in a directory of its own; the keys in START_KEYS are pressed, SETTLE seconds pass, and then
# the pointer sweeps the screen with an SGR mouse report every frame while the pane's output is
# counted. A run ends after SECONDS_MEASURED seconds, or as soon as the program's morvane.log holds
# END_LOG (the game lost, say); runs follow one another until SECONDS_MEASURED seconds are counted.
#   bench/terminal-bytes.sh build/tests/morvane_terminal_demo
#   START_KEYS=p SETTLE=4 END_LOG=GameOver bench/terminal-bytes.sh build/game/sharktank --terminal --data-dir .
# Prints the rate beside that of repainting every cell 30 times a second.
set -eu
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
START_KEYS=${START_KEYS:-}
SETTLE=${SETTLE:-1}
END_LOG=${END_LOG:-}
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 2; }

socket=morvane-bytes-$$
work=$(mktemp -d)
trap 'tmux -L $socket kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
echo 'set -g status off' > "$work/tmux.conf"
program=$(for word in "$@"; do
    case $word in /*) ;; *) [ -e "$word" ] && word=$(cd "$(dirname "$word")" && pwd)/$(basename "$word") ;; esac
    printf " '%s'" "$(printf '%s' "$word" | sed "s/'/'\\\\''/g")"
done)

frames_wanted=$((SECONDS_MEASURED * 30))
frames=0 bytes=0 elapsed=0 runs=0
while [ $frames -lt $frames_wanted ]; do
    rm -f "$work/morvane.log" "$work/out"
    env -u TMUX tmux -L $socket -f "$work/tmux.conf" new-session -d -c "$work" -x 160 -y 48 "$program; sleep 600"
    sleep 1
    for key in $START_KEYS; do tmux -L $socket send-keys "$key"; done
    sleep "$SETTLE"
    tmux -L $socket pipe-pane -o "cat > '$work/out'"
    start=$(date +%s.%N)
    while [ $frames -lt $frames_wanted ]; do
        # A sweep to and fro across the tank and down and up it, from a new place each run so that
        # runs of a game whose every run is alike meet different things.
        phase=$((frames + runs * 47))
        step=$((phase % 280)); column=$((step < 140 ? step + 10 : 290 - step))
        step=$((phase % 80)); row=$((step < 40 ? step + 5 : 85 - step))
        tmux -L $socket send-keys -l "$(printf '\033[<35;%d;%dM' $column $row)"
        frames=$((frames + 1))
        sleep 0.033
        if [ -n "$END_LOG" ] && grep -q "$END_LOG" "$work/morvane.log" 2>/dev/null; then break; fi
    done
    end=$(date +%s.%N)
    tmux -L $socket pipe-pane
    tmux -L $socket kill-server 2>/dev/null || true
    sleep 0.2
    bytes=$((bytes + $(wc -c < "$work/out")))
    elapsed=$(awk -v a="$elapsed" -v s="$start" -v e="$end" 'BEGIN { print a + e - s }')
    runs=$((runs + 1))
done
awk -v bytes="$bytes" -v seconds="$elapsed" -v runs="$runs" 'BEGIN {
    rate = bytes / seconds / 1024
    # 160 x 48 cells, about 9 bytes each with their colour, 30 times a second.
    full = 160 * 48 * 9 * 30 / 1024
    printf "%d bytes in %.1f s of play (%d runs): %.1f KiB/s (a full repaint 30 times a second: about %.0f KiB/s, %.1f%% of it)\n",
        bytes, seconds, runs, rate, full, 100 * rate / full
}'
