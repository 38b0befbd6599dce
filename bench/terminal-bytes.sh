#!/bin/sh
# Bytes per second a program sends through its terminal while played: it runs in a 160 x 48 tmux
# pane, the keys in START_KEYS are pressed (then SETTLE seconds pass), and for SECONDS the pointer
# sweeps the screen with an SGR mouse report every frame while the pane's output is counted.
#   bench/terminal-bytes.sh build/game/sharktank --terminal
#   START_KEYS=p SETTLE=4 bench/terminal-bytes.sh build/game/sharktank --terminal
# Prints the rate beside that of repainting every cell 30 times a second.
set -eu
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
START_KEYS=${START_KEYS:-}
SETTLE=${SETTLE:-1}
WORK_DIR=${WORK_DIR:-$(pwd)}
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 2; }

socket=morvane-bytes-$$
out=$(mktemp)
conf=$(mktemp)
echo 'set -g status off' > "$conf"
trap 'tmux -L $socket kill-server 2>/dev/null || true; rm -f "$out" "$conf"' EXIT
program=$(for word in "$@"; do printf " '%s'" "$(printf '%s' "$word" | sed "s/'/'\\\\''/g")"; done)
env -u TMUX tmux -L $socket -f "$conf" new-session -d -c "$WORK_DIR" -x 160 -y 48 "$program; sleep 600"
sleep 1
for key in $START_KEYS; do tmux -L $socket send-keys "$key"; done
sleep "$SETTLE"

tmux -L $socket pipe-pane -o "cat > '$out'"
start=$(date +%s.%N)
frames=$((SECONDS_MEASURED * 30))
i=0
while [ $i -lt $frames ]; do
    # A sweep to and fro across the tank and down and up it.
    step=$((i % 280)); column=$((step < 140 ? step + 10 : 290 - step))
    step=$((i % 80)); row=$((step < 40 ? step + 5 : 85 - step))
    tmux -L $socket send-keys -l "$(printf '\033[<35;%d;%dM' $column $row)"
    i=$((i + 1))
    sleep 0.033
done
end=$(date +%s.%N)
tmux -L $socket pipe-pane
bytes=$(wc -c < "$out")
awk -v bytes="$bytes" -v start="$start" -v end="$end" 'BEGIN {
    seconds = end - start
    rate = bytes / seconds / 1024
    # 160 x 48 cells, about 9 bytes each with their colour, 30 times a second.
    full = 160 * 48 * 9 * 30 / 1024
    printf "%d bytes in %.1f s: %.1f KiB/s (a full repaint 30 times a second: about %.0f KiB/s, %.1f%% of it)\n",
        bytes, seconds, rate, full, 100 * rate / full
}'
