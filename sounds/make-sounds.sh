#!/usr/bin/env bash
# Builds every sound of the shark tank game from scratch with SoX.
#
#   bash sounds/make-sounds.sh
#
# Writes the effects and the two music loops next to this script:
#   eat.wav starfish.wav yay.wav hit.wav boost.wav game-over.wav
#   ocean-background.wav start-music.wav
#
# Needs only sox and coreutils. The output is byte-for-byte repeatable:
# every sox call runs with -R, which seeds SoX's noise generators (noise,
# pluck) with a fixed value, and the final conversion to 16 bits is not
# dithered.
#
# Final format of every file: mono, 16-bit PCM WAV, 22050 Hz. Files are set
# by loudness, not by peak: every effect has an RMS level of -20 dBFS over
# the whole file and the music -24 dBFS, so that no effect stands out from
# the others, the music sits under them, and several effects playing over
# the music stay clear of full scale (no file peaks above -3 dBFS).
# The two music files loop seamlessly: each is rendered as a circle (the
# reverb and note tails that run past the loop end are folded back onto the
# start) and the arrangement is written so that every voice is at rest at
# the loop point: only a faint reverb tail (about -45 dBFS) crosses it, so
# the first and last samples sit close to zero and match each other.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
OUT=$(pwd)
unset SOX_OPTS || true

command -v sox >/dev/null || { echo "sox is missing: apt-get install sox" >&2; exit 1; }

RATE=22050
EFFECT_RMS=-20   # dBFS
MUSIC_RMS=-24    # dBFS
MAX_PEAK=-3      # dBFS
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Intermediate files are 32-bit float so that mixing never clips.
FLT=(-c 1 -e floating-point -b 32)

# syn OUT EFFECTS... : synthesise from silence.
syn() { local out=$1; shift; sox -R -V2 -r "$RATE" -c 1 -n "${FLT[@]}" "$out" "$@"; }
# syn44 OUT EFFECTS... : as syn, at 44.1 kHz (SoX's pluck needs it), then resampled.
syn44() { local out=$1; shift; sox -R -V2 -r 44100 -c 1 -n "${FLT[@]}" -r "$RATE" "$out" "$@" rate -v "$RATE"; }
# fx IN OUT EFFECTS... : process one file.
fx() { local in=$1 out=$2; shift 2; sox -R -V2 "$in" "${FLT[@]}" "$out" "$@"; }
# mixv GAIN OUT IN... : sum of the inputs, each scaled by GAIN (SoX clips
# inside its effects at 0 dBFS, so big mixes are taken down first; the final
# normalisation brings the level back up). Shorter inputs are padded.
mixv() {
  local g=$1 out=$2; shift 2
  local args=() f
  for f in "$@"; do args+=(-v "$g" "$f"); done
  if [ "$#" -eq 1 ]; then fx "$1" "$out" vol "$g"; return; fi
  sox -R -V2 -m "${args[@]}" "${FLT[@]}" "$out"
}
# mix OUT IN... : plain sum of the inputs.
mix() { mixv 1 "$@"; }
# cat_ OUT IN... : play the inputs one after another.
cat_() { local out=$1; shift; sox -R -V2 "$@" "${FLT[@]}" "$out"; }
# at IN OUT SAMPLES : delay a sound so that it starts at the given sample.
at() { fx "$1" "$2" pad "$3s"; }
# loop IN OUT LEN [LEAD] : fold everything past sample LEN back onto the
# start, as if the piece had already been playing, and cut to exactly LEN
# samples. With LEAD, the file is turned round so that it starts LEAD samples
# before the downbeat, in the quiet just before the first note.
loop() {
  local in=$1 out=$2 len=$3 lead=${4:-0}
  local have; have=$(soxi -s "$in")
  if [ "$have" -le "$len" ] || [ "$have" -gt $((2 * len)) ]; then
    echo "loop: $in has $have samples, expected between $len and $((2 * len))" >&2; exit 1
  fi
  fx "$in" "$TMP/_head.wav" trim 0 "${len}s"
  fx "$in" "$TMP/_tail.wav" trim "${len}s"
  mix "$TMP/_sum.wav" "$TMP/_head.wav" "$TMP/_tail.wav"
  if [ "$lead" -gt 0 ]; then
    fx "$TMP/_sum.wav" "$TMP/_a.wav" trim "$((len - lead))s" "${lead}s"
    fx "$TMP/_sum.wav" "$TMP/_b.wav" trim 0 "$((len - lead))s"
    cat_ "$out" "$TMP/_a.wav" "$TMP/_b.wav"
  else
    fx "$TMP/_sum.wav" "$out" trim 0 "${len}s"
  fi
  [ "$(soxi -s "$out")" -eq "$len" ] || { echo "loop: $out is not $len samples long" >&2; exit 1; }
}
# level FILE WHAT : one figure of SoX's stats for the file ("RMS lev dB", "Pk lev dB").
level() { sox "$1" -n stats 2>&1 | awk -v what="$2" 'index($0, what) == 1 { print $NF }'; }
# finish IN NAME RMS : bring the whole file to the RMS level (dBFS) and write the
# 16-bit file; fails when that would push its peak above MAX_PEAK.
finish() {
  local in=$1 name=$2 target=$3 rms gain
  rms=$(level "$in" "RMS lev dB")
  gain=$(awk -v t="$target" -v r="$rms" 'BEGIN { printf "%.2f", t - r }')
  sox -R -D -V2 "$in" -c 1 -r "$RATE" -e signed-integer -b 16 "$OUT/$name" gain "$gain"
  local peak; peak=$(level "$OUT/$name" "Pk lev dB")
  if awk -v p="$peak" -v m="$MAX_PEAK" 'BEGIN { exit !(p > m) }'; then
    echo "finish: $name peaks at $peak dBFS, above $MAX_PEAK dBFS" >&2; exit 1
  fi
}

###########################################################################
# eat.wav - a snappy chomp followed by a little gulp.
###########################################################################
eat() {
  local d=$TMP/eat; mkdir -p "$d"
  # The jaws: a square wave falling fast, like teeth closing.
  syn "$d/jaw.wav" synth 0.11 square 340-85 vol 0.55 lowpass 2400 fade p 0.002 -0 0.075
  # The crunch of the bite, right on the attack.
  syn "$d/crunch.wav" synth 0.045 whitenoise vol 0.45 bandpass 1900 1.2q fade p 0.001 -0 0.04
  # The gulp: a short rising bloop once the mouth shuts.
  syn "$d/gulp0.wav" synth 0.085 sine 160/470 vol 0.8 fade h 0.01 -0 0.05
  at "$d/gulp0.wav" "$d/gulp.wav" 2870      # 0.13 s
  mix "$d/all.wav" "$d/jaw.wav" "$d/crunch.wav" "$d/gulp.wav"
  fx "$d/all.wav" "$d/fin.wav" highpass 25 pad 0 0.035
  finish "$d/fin.wav" eat.wav "$EFFECT_RMS"
}

###########################################################################
# starfish.wav - a bright rising sparkle of bell tones (E major, high up).
###########################################################################
starfish() {
  local d=$TMP/star; mkdir -p "$d"
  local layers=() i=0 n
  for n in 19 23 26 31; do                   # E6 G#6 B6 E7
    syn "$d/b$i.wav" synth 0.2 sine "%$n" synth sine mix "%$((n + 12))" \
      vol 0.5 fade p 0.002 -0 0.19
    at "$d/b$i.wav" "$d/p$i.wav" $((i * 992))  # one every 45 ms
    layers+=("$d/p$i.wav"); i=$((i + 1))
  done
  # A fizz of high noise that glitters under the bells.
  syn "$d/fizz.wav" synth 0.3 whitenoise vol 0.12 highpass 7000 synth sine amod 37 \
    fade q 0.05 -0 0.2
  mixv 0.5 "$d/all.wav" "${layers[@]}" "$d/fizz.wav"
  fx "$d/all.wav" "$d/fin.wav" highpass 25 pad 0 0.12 echo 0.6 0.9 55 0.35 95 0.2 trim 0 0.42 fade 0 0.42 0.06
  finish "$d/fin.wav" starfish.wav "$EFFECT_RMS"
}

###########################################################################
# yay.wav - a happy rising major arpeggio, C5 E5 G5 then a held C6 chord.
###########################################################################
yay() {
  local d=$TMP/yay; mkdir -p "$d"
  local layers=() i=0 n len
  for n in 3 7 10 15; do
    len=0.15; [ "$n" -eq 15 ] && len=0.34
    syn "$d/n$i.wav" synth "$len" square "%$n" 33.33 0 25 synth triangle mix "%$n" \
      vol 0.45 lowpass 4200 fade h 0.004 -0 "$( [ "$n" -eq 15 ] && echo 0.24 || echo 0.06 )"
    at "$d/n$i.wav" "$d/p$i.wav" $((i * 1985))   # one every 90 ms
    layers+=("$d/p$i.wav"); i=$((i + 1))
  done
  # The last step blooms into a chord: E5 and G5 join the top C, fluttering.
  syn "$d/ch.wav" synth 0.34 triangle %7 synth triangle mix %10 vol 0.35 tremolo 11 25 \
    fade h 0.01 -0 0.24
  at "$d/ch.wav" "$d/chp.wav" $((3 * 1985))
  mix "$d/all.wav" "${layers[@]}" "$d/chp.wav"
  fx "$d/all.wav" "$d/fin.wav" highpass 25 pad 0 0.08 echo 0.7 0.9 70 0.25 trim 0 0.68 fade 0 0.68 0.05
  finish "$d/fin.wav" yay.wav "$EFFECT_RMS"
}

###########################################################################
# hit.wav - the shark gets hurt: a low thud with a growling buzz.
###########################################################################
hit() {
  local d=$TMP/hit; mkdir -p "$d"
  syn "$d/thud.wav" synth 0.3 sine 140/38 vol 0.9 fade p 0.002 -0 0.24
  syn "$d/buzz.wav" synth 0.28 sawtooth 98-58 synth sine amod 31 vol 0.45 overdrive 12 \
    lowpass 1100 fade p 0.004 -0 0.2
  syn "$d/boom.wav" synth 0.12 brownnoise vol 0.6 lowpass 700 fade p 0.001 -0 0.1
  mixv 0.5 "$d/all.wav" "$d/thud.wav" "$d/buzz.wav" "$d/boom.wav"
  fx "$d/all.wav" "$d/fin.wav" highpass 30 pad 0 0.04
  finish "$d/fin.wav" hit.wav "$EFFECT_RMS"
}

###########################################################################
# boost.wav - an upward whoosh: a band of noise sweeping up, plus a zip tone.
###########################################################################
boost() {
  local d=$TMP/boost; mkdir -p "$d"
  # Narrow low noise, ring-modulated by a rising sine, becomes a band of
  # noise that climbs with the sine. (amod gives in*(1+s)/2, so half of the
  # dry noise is taken back out below to leave in*s/2.)
  syn "$d/low.wav" synth 0.45 whitenoise lowpass 260 lowpass 260
  fx "$d/low.wav" "$d/am.wav" synth 0.45 sine amod 260/3200
  sox -R -V2 -m -v 1 "$d/am.wav" -v -0.5 "$d/low.wav" "${FLT[@]}" "$d/ring.wav"
  fx "$d/ring.wav" "$d/whoosh.wav" highpass 150 fade q 0.16 -0 0.26 vol 4
  syn "$d/zip.wav" synth 0.4 sine 220/1250 vol 0.15 fade q 0.12 -0 0.22
  mix "$d/all.wav" "$d/whoosh.wav" "$d/zip.wav"
  fx "$d/all.wav" "$d/fin.wav" highpass 25 phaser 0.8 0.74 3 0.4 2 -t pad 0 0.02
  finish "$d/fin.wav" boost.wav "$EFFECT_RMS"
}

###########################################################################
# game-over.wav - the closing cadence: Fm (iv) - G7 (V7) - C (I).
# The borrowed minor chord gives it a wistful touch, the major ending makes
# it work after a win as well as after a loss.
###########################################################################
game_over() {
  local d=$TMP/go; mkdir -p "$d"
  local layers=() k=0
  # chord START(s) LEN(s) FADE-OUT(s) VOLUME NOTES...
  chord() {
    local st=$1 len=$2 fo=$3 v=$4; shift 4
    local n
    for n in "$@"; do
      syn "$d/c$k.wav" synth "$len" triangle "%$n" synth sine mix "%$n" \
        vol "$v" lowpass 2500 fade q 0.01 -0 "$fo"
      fx "$d/c$k.wav" "$d/cp$k.wav" pad "$st"
      layers+=("$d/cp$k.wav"); k=$((k + 1))
    done
  }
  # lead START LEN NOTE : the melody voice, a soft square.
  lead() {
    syn "$d/l$k.wav" synth "$2" square "%$3" 33.33 0 25 synth triangle mix "%$3" \
      vol 0.32 lowpass 3800 fade h 0.005 -0 "$4"
    fx "$d/l$k.wav" "$d/lp$k.wav" pad "$1"
    layers+=("$d/lp$k.wav"); k=$((k + 1))
  }
  chord 0.00 0.50 0.12 0.16 -28 -16 -13 -9          # Fm: F2 F3 Ab3 C4
  chord 0.50 0.50 0.12 0.16 -26 -14 -10 -7 -4       # G7: G2 G3 B3 D4 F4
  chord 1.00 1.60 1.30 0.16 -33 -21 -9 -5 -2 3      # C:  C2 C3 C4 E4 G4 C5
  lead 0.00 0.23 15 0.08                            # C6
  lead 0.25 0.23 11 0.08                            # Ab5
  lead 0.50 0.23 10 0.08                            # G5
  lead 0.75 0.23 8 0.08                             # F5
  lead 1.00 1.50 7 1.2                              # E5, held
  # A soft timpani stroke under the last chord.
  syn "$d/timp.wav" synth 0.6 sine 98/55 vol 0.5 fade p 0.003 -0 0.55
  fx "$d/timp.wav" "$d/timpp.wav" pad 1.0
  mixv 0.5 "$d/all.wav" "${layers[@]}" "$d/timpp.wav"
  fx "$d/all.wav" "$d/fin.wav" highpass 20 pad 0 0.2 reverb 45 50 70 100 10 fade 0 2.8 0.25
  finish "$d/fin.wav" game-over.wav "$EFFECT_RMS"
}

###########################################################################
# ocean-background.wav - slow, calm loop in A minor with a dorian colour.
# 75 bpm, 8 bars of 4/4: one bar is 3.2 s = 70560 samples, 25.6 s in all.
# Voices: swelling detuned pads, a harp-like arpeggio in eighths, a sine
# bass, a few glassy bells, bubbles, a quiet drone, and filtered-noise waves
# that swell four times per loop (at rest at the loop point).
###########################################################################
ocean() {
  local d=$TMP/ocean; mkdir -p "$d"
  local BAR=70560 EIGHTH=8820
  local LEN=$((8 * BAR))
  # Per bar: bass note | pad notes | eight arpeggio notes ("-" is a rest).
  # Notes are semitones from A4 (440 Hz).
  local bars=(
    "-24|-12 -9 -5 2|0 7 12 14 15 14 12 7"          # Am(add9)
    "-28|-16 -12 -9 -5|-4 3 7 12 7 3 0 3"           # Fmaj7
    "-21|-14 -9 -5 -2|-9 -2 3 7 10 7 3 -2"          # C/G
    "-26|-14 -10 -7 -2|-2 2 5 10 14 10 5 2"         # G
    "-24|-12 -9 -5 -2|0 3 7 12 15 12 7 3"           # Am7
    "-19|-16 -12 -9 -5|-7 0 3 8 7 3 0 -4"           # Dm9 (F A C E over D)
    "-28|-12 -9 -5 -4|-4 0 3 7 12 7 3 0"            # Fmaj7
    "-31|-17 -14 -10 -7|-5 -2 2 5 7 5 2 -2"         # Em7, leading home
  )
  local b bass pad arp n s layers=() k=0 last
  for b in 0 1 2 3 4 5 6 7; do
    IFS='|' read -r bass pad arp <<<"${bars[$b]}"
    last=$([ "$b" -eq 7 ] && echo 1 || echo 0)
    # Pads overlap into the next bar; the last one is gone by the loop point.
    local plen=4.0 pfo=1.8 blen=3.6 bfo=1.2
    if [ "$last" -eq 1 ]; then plen=3.2; pfo=2.0; blen=3.2; bfo=2.0; fi
    for n in $pad; do
      syn "$d/pad$k.wav" synth "$plen" triangle "%$n" synth triangle mix "%$n.08" \
        vol 0.11 lowpass 900 fade q 1.0 -0 "$pfo"
      at "$d/pad$k.wav" "$d/padp$k.wav" $((b * BAR))
      layers+=("$d/padp$k.wav"); k=$((k + 1))
    done
    syn "$d/bass$k.wav" synth "$blen" sine "%$bass" synth triangle mix "%$((bass + 12))" \
      vol 0.3 lowpass 500 fade q 0.3 -0 "$bfo"
    at "$d/bass$k.wav" "$d/bassp$k.wav" $((b * BAR))
    layers+=("$d/bassp$k.wav"); k=$((k + 1))
    s=0
    for n in $arp; do
      if [ "$n" != "-" ]; then
        # A note rings for four eighths; in the last bar it is damped
        # so that it has died away by the loop point.
        local ring=4
        if [ "$last" -eq 1 ] && [ $((8 - s)) -lt 4 ]; then ring=$((8 - s)); fi
        syn44 "$d/arp$k.wav" synth "$((ring * 2 * EIGHTH))s" pluck "%$n" vol 0.3 lowpass 3000 \
          fade 0.004 -0 "$((ring * 2 * EIGHTH * 5 / 8))s"
        at "$d/arp$k.wav" "$d/arpp$k.wav" $((b * BAR + s * EIGHTH))
        layers+=("$d/arpp$k.wav"); k=$((k + 1))
      fi
      s=$((s + 1))
    done
  done
  # Glassy bells: a sine with an inharmonic overtone (2.76 times the
  # fundamental, as in a struck bar), on beat 3 of bars 1, 3, 5 and 7.
  local bell=(19 22 17 24)                          # E6 G6 D6 A6
  for b in 0 1 2 3; do
    n=${bell[$b]}
    syn "$d/bell$k.wav" synth 2.4 sine "%$n" synth sine mix "%$((n + 17)).6" \
      vol 0.07 fade p 0.003 -0 2.3
    at "$d/bell$k.wav" "$d/bellp$k.wav" $((2 * b * BAR + 4 * EIGHTH))
    layers+=("$d/bellp$k.wav"); k=$((k + 1))
  done
  # Bubbles rising past the glass.
  local bub
  for bub in 50715:380 52479:520 208026:450 335160:600 336924:430 477162:500; do
    syn "$d/bub$k.wav" synth 0.07 sine "${bub#*:}/$(( ${bub#*:} * 3 ))" \
      vol 0.06 fade h 0.01 -0 0.05
    at "$d/bub$k.wav" "$d/bubp$k.wav" "${bub%%:*}"
    layers+=("$d/bubp$k.wav"); k=$((k + 1))
  done
  mixv 0.6 "$d/music.wav" "${layers[@]}"
  # Reverb only above the bass, so the low end stays clean and the room
  # dies away between the last chord and the top of the loop.
  fx "$d/music.wav" "$d/dry.wav" highpass 20 pad 0 5
  fx "$d/dry.wav" "$d/wet.wav" highpass 250 reverb -w 70 60 100 100 25 0
  mix "$d/room.wav" "$d/dry.wav" "$d/wet.wav"
  loop "$d/room.wav" "$d/music-loop.wav" "$LEN"
  # Waves: low rumble and a softer wash, swelling 4 times per loop
  # (a raised cosine that starts and ends at zero).
  syn "$d/rumble0.wav" synth "${LEN}s" brownnoise highpass 50 lowpass 320 lowpass 320
  fx "$d/rumble0.wav" "$d/rumble.wav" synth sine amod 0.15625 0 75 vol 0.3
  syn "$d/wash0.wav" synth "${LEN}s" pinknoise bandpass 700 0.8q lowpass 1500
  fx "$d/wash0.wav" "$d/wash.wav" synth sine amod 0.15625 0 75 vol 0.18
  # A soft drone on A (A2 and E3) that holds the loop together across the
  # loop point. Each frequency is nudged (by well under a cent) to a whole
  # number of cycles per loop, so the drone is exactly periodic and passes
  # through zero at the first and last sample. It breathes twice per loop,
  # between half and full level, and is at its softest at the loop point.
  local drone=() f
  for f in 110:0.04 164.8046875:0.015; do
    syn "$d/drone$k.wav" synth "${LEN}s" sine "${f%%:*}" synth sine amod 0.078125 50 75 vol "${f#*:}"
    drone+=("$d/drone$k.wav"); k=$((k + 1))
  done
  mix "$d/all.wav" "$d/music-loop.wav" "$d/rumble.wav" "$d/wash.wav" "${drone[@]}"
  finish "$d/all.wav" ocean-background.wav "$MUSIC_RMS"
}

###########################################################################
# start-music.wav - upbeat title tune in C major, 165 bpm, 8 bars, a loop.
# One beat is 8000 samples; everything is built on an eighth-note grid of
# 4000 samples. Each voice is a row of eighth-note slots played one after
# the other, and every note stops inside its own slots, so at the loop
# point the whole band is momentarily silent and the tune carries on.
###########################################################################
start_music() {
  local d=$TMP/title; mkdir -p "$d"
  local E8=4000
  local LEN=$((64 * E8))

  # slot KIND NOTE SLOTS -> path of a sound padded to exactly SLOTS eighths.
  slot() {
    local kind=$1 n=$2 len=$3 f
    f="$d/${kind}_${n}_${len}.wav"
    if [ ! -f "$f" ]; then
      local ns=$((len * E8 - 900))
      case "$kind" in
        rest) syn "$f" trim 0 "$((len * E8))s" ;;
        lead)
          syn "$f.raw.wav" synth "${ns}s" square "%$n" 33.33 0 25 synth triangle mix "%$n" \
            vol 0.9 lowpass 4000 fade h 0.004 -0 0.05
          fx "$f.raw.wav" "$f" pad 0 "$((len * E8 - ns))s" ;;
        bass)
          syn "$f.raw.wav" synth 0.14 triangle "%$n" synth square mix "%$n" \
            vol 0.35 lowpass 1300 fade p 0.003 -0 0.06
          fx "$f.raw.wav" "$f" pad 0 "$((len * E8))s" trim 0 "$((len * E8))s" ;;
      esac
    fi
    echo "$f"
  }
  # stab CHORD-NAME NOTES... -> a short off-beat chord, one eighth long.
  stab() {
    local name=$1; shift
    local f="$d/stab_$name.wav"
    if [ ! -f "$f" ]; then
      local i=0 n ps=()
      for n in "$@"; do
        syn "$d/st_${name}_$i.wav" synth 0.08 square "%$n" 33.33 0 25 vol 0.2 lowpass 2600 \
          fade p 0.002 -0 0.05
        ps+=("$d/st_${name}_$i.wav"); i=$((i + 1))
      done
      mix "$f.raw.wav" "${ps[@]}"
      fx "$f.raw.wav" "$f" pad 0 "${E8}s" trim 0 "${E8}s"
    fi
    echo "$f"
  }

  # Melody, as NOTE:EIGHTHS (semitones from A4, "-" is a rest).
  local melody=(
    7:1 10:1 15:2 10:1 7:1 10:2           # C   E G C' . G E G
    12:1 10:1 7:2 3:1 7:1 12:2            # Am  A G E . C E A
    8:1 12:1 15:2 12:1 8:1 12:2           # F   F A C' . A F A
    10:2 14:1 17:1 14:1 10:1 5:2          # G   G . B D' B G D
    7:1 10:1 15:2 17:1 15:1 10:2          # C   E G C' . D' C' G
    12:1 15:1 19:2 17:1 15:1 12:2         # Am  A C' E' . D' C' A
    8:1 12:1 17:2 14:1 10:1 17:2          # Dm G  F A D' . B G D'
    8:1 7:1 5:2 10:1 8:1 5:1 -:1          # G7  F E D . G F D (rest)
  )
  # Chord for each half bar.
  local half=(C C Am Am F F G G C C Am Am Dm G G7 G7)
  # Bass root (two octaves of it alternate) per half bar.
  declare -A root=([C]=-33 [Am]=-36 [F]=-28 [G]=-26 [Dm]=-31 [G7]=-26)
  declare -A notes=([C]="-9 -5 -2" [Am]="-12 -9 -5" [F]="-12 -9 -4" \
                    [G]="-10 -7 -2" [Dm]="-12 -7 -4" [G7]="-10 -4 -2")

  local files=() tok n l h i c
  # Lead voice.
  for tok in "${melody[@]}"; do
    n=${tok%%:*}; l=${tok#*:}
    if [ "$n" = "-" ]; then files+=("$(slot rest 0 "$l")"); else files+=("$(slot lead "$n" "$l")"); fi
  done
  cat_ "$d/lead.wav" "${files[@]}"

  # Bass: root, octave, root, octave in eighths.
  files=()
  for h in "${half[@]}"; do
    n=${root[$h]}
    files+=("$(slot bass "$n" 1)" "$(slot bass "$((n + 12))" 1)" "$(slot bass "$n" 1)" "$(slot bass "$((n + 12))" 1)")
  done
  cat_ "$d/bass.wav" "${files[@]}"

  # Off-beat chord stabs.
  files=()
  local silent; silent=$(slot rest 0 1)
  for h in "${half[@]}"; do
    # shellcheck disable=SC2086
    c=$(stab "$h" ${notes[$h]})
    files+=("$silent" "$c" "$silent" "$c")
  done
  cat_ "$d/stabs.wav" "${files[@]}"

  # Drums: kick, snare, hat, each one eighth slot long.
  syn "$d/kick0.wav" synth 0.11 sine 170/48 vol 0.6 fade p 0.002 -0 0.08
  syn "$d/sn_n.wav" synth 0.1 whitenoise vol 0.32 highpass 1400 lowpass 7000 fade p 0.001 -0 0.09
  syn "$d/sn_t.wav" synth 0.06 triangle 200-150 vol 0.3 fade p 0.001 -0 0.05
  mix "$d/snare0.wav" "$d/sn_n.wav" "$d/sn_t.wav"
  syn "$d/hat0.wav" synth 0.03 whitenoise vol 0.13 highpass 7500 fade p 0.001 -0 0.028
  for c in kick snare hat; do fx "$d/${c}0.wav" "$d/$c.wav" pad 0 "${E8}s" trim 0 "${E8}s"; done
  mix "$d/kh.wav" "$d/kick.wav" "$d/hat.wav"
  mix "$d/sh.wav" "$d/snare.wav" "$d/hat.wav"
  files=()
  for i in 0 1 2 3 4 5 6 7; do
    if [ "$i" -lt 7 ]; then
      files+=("$d/kh.wav" "$d/hat.wav" "$d/sh.wav" "$d/hat.wav" "$d/kh.wav" "$d/kh.wav" "$d/sh.wav" "$d/hat.wav")
    else  # a little fill into the top of the loop
      files+=("$d/kh.wav" "$d/hat.wav" "$d/sh.wav" "$d/hat.wav" "$d/kh.wav" "$d/sh.wav" "$d/sh.wav" "$d/snare.wav")
    fi
  done
  cat_ "$d/drums.wav" "${files[@]}"

  mixv 0.3 "$d/band.wav" "$d/lead.wav" "$d/bass.wav" "$d/stabs.wav" "$d/drums.wav"
  fx "$d/band.wav" "$d/dry.wav" highpass 20 pad 0 2
  fx "$d/dry.wav" "$d/wet.wav" highpass 300 reverb -w 25 50 40 100 0 -6
  mix "$d/room.wav" "$d/dry.wav" "$d/wet.wav"
  loop "$d/room.wav" "$d/all.wav" "$LEN" 220
  finish "$d/all.wav" start-music.wav "$MUSIC_RMS"
}

eat
starfish
yay
hit
boost
game_over
ocean
start_music
echo "sounds written to $OUT"
for f in eat starfish yay hit boost game-over ocean-background start-music; do
  printf '  %-22s RMS %6s dBFS  peak %6s dBFS\n' "$f.wav" "$(level "$OUT/$f.wav" "RMS lev dB")" \
    "$(level "$OUT/$f.wav" "Pk lev dB")"
done
