#!/usr/bin/env bash
# Makes the snake example's two sounds with SoX, from nothing:
#   snake-eat.wav    a short rising blip, when the snake eats
#   snake-crash.wav  a falling thud with a little noise, when it crashes
# Mono, 16-bit PCM, 22050 Hz. -R seeds SoX's noise the same way each time, so the files come out
# byte for byte the same.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
command -v sox >/dev/null || { echo "sox is missing: apt-get install sox" >&2; exit 1; }

out=(-R -r 22050 -c 1 -b 16 -e signed-integer)

sox -n "${out[@]}" snake-eat.wav synth 0.09 square 660-1320 fade q 0.005 0.09 0.03 gain -12
sox -n "${out[@]}" snake-crash.wav synth 0.45 sine 220-55 synth 0.45 brownnoise mix \
    fade q 0.005 0.45 0.3 gain -6
