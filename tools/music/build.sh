#!/usr/bin/env bash
# Builds the game's music into assets/music/ from the scores beside this script. Each score
# NAME.abc becomes NAME.ogg, a seamless loop. The game never runs this: the .ogg files are
# committed, and this script is how they are remade after a change to a score.
#
# Needs, besides sox and libsox-fmt-all (which the game's own set-up installs):
#   abcmidi              abc2midi, score to MIDI
#   fluidsynth           MIDI to sound
#   fluid-soundfont-gm   the instruments (FluidR3_GM.sf2, MIT licence)
#
#   tools/music/build.sh           build all, then print the measurements
#   tools/music/build.sh NAME...   build only these scores, then measure all
#   tools/music/build.sh --check   only measure what is in assets/music/
#
# How a score must be written: a header, then each voice whole in its own block (a "V:" line,
# its "%%MIDI" lines, then its bars). Every bar is full, no repeat signs: the script plays the
# body three times over and keeps the middle pass, so the loop's start already carries the
# reverb and ringing notes of its own end, and the loop is exactly the score's length.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/music"
FONT=/usr/share/sounds/sf2/FluidR3_GM.sf2

missing=()
command -v sox >/dev/null || missing+=(sox libsox-fmt-all)
if [ "${1:-}" != --check ]; then # measuring needs sox alone
  command -v abc2midi >/dev/null || missing+=(abcmidi)
  command -v fluidsynth >/dev/null || missing+=(fluidsynth)
  [ -f "$FONT" ] || missing+=(fluid-soundfont-gm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing packages: ${missing[*]}" >&2
  echo "on Debian: apt-get install ${missing[*]}" >&2
  exit 1
fi

R=48000      # rendering and file rate: the synthesiser works in blocks of 64 samples, and at
             # this rate a loop of whole milliseconds is whole blocks, so every pass is the same
QUALITY=2    # Vorbis quality of the stereo files: a minute stays near half a megabyte
CEILING=-2.0 # peak in dBFS before encoding; the encoder adds a few tenths
ROOM="36 50 60 100 8 -4" # reverberance %, damping %, room %, stereo %, pre-delay ms, wet dB
LOUD=-20     # average level of every piece, dBFS: under the effects and even with the engines

T=$(mktemp -d)
trap '[ -n "${MUSIC_KEEP:-}" ] && echo "working files: $T" >&2 || rm -rf "$T"' EXIT

level() { sox "$1" -n stats 2>&1 | awk -v k="$2" 'index($0,k)==1{print $(NF-2)}'; }

# threefold SCORE: the score with the body of every voice played three times.
threefold() {
  awk '
    function flush() { if (v != "") { printf "%s", head; for (i = 0; i < 3; i++) printf "%s", body } }
    /^V:/ { flush(); v = $0; head = $0 "\n"; body = ""; inbody = 0; next }
    v == "" { print; next }
    /^%%/ && !inbody { head = head $0 "\n"; next }
    /^%/ { next }
    { inbody = 1; body = body $0 "\n" }
    END { flush() }' "$1"
}

# seconds SCORE: the length of one pass, from the metre, the tempo and the bars of voice 1.
seconds() {
  awk '
    function frac(s,  a) { split(s, a, "/"); return a[1] / a[2] }
    /^M:/ { m = frac(substr($0, 3)) }
    /^Q:/ { split(substr($0, 3), q, "="); ql = frac(q[1]); bpm = q[2] }
    /^V:/ { n++; next }
    n == 1 && !/^%/ {
      s = $0; gsub(/"[^"]*"/, "", s); gsub(/!\w+!/, "", s)
      gsub(/[:|\]\[]*\|[:|\]]*/, "|", s); bars += gsub(/\|/, "|", s)
    }
    END { printf "%d %.6f\n", bars, bars * m / ql * 60 / bpm }' "$1"
}

build() {
  local name=$1 src="$here/$1.abc" w="$T/$1" bars len L g pk
  read -r bars len < <(seconds "$src")
  L=$(awk -v s="$len" -v r=$R 'BEGIN{x=s*r; if (x != int(x) || x % 64) exit 1; print x}') ||
    { echo "$name: $len s is not a whole number of 64-sample blocks at $R Hz; pick another tempo" >&2; exit 1; }
  threefold "$src" >"$w.abc"
  # abc2midi names a bar of the wrong length; any such word stops the build.
  if abc2midi "$w.abc" -o "$w.mid" 2>&1 | grep -iE 'warning|error'; then
    echo "$name: the score has faults (above)" >&2; exit 1
  fi
  fluidsynth -n -i -q -C 0 -R 0 -g 0.5 -r $R -O float -F "$w.dry.wav" "$FONT" "$w.mid" >/dev/null
  # The room is added here and not in the synthesiser: its reverb sways with a clock of its own,
  # so no two passes would come out alike.
  sox -R -V1 "$w.dry.wav" -b 32 -e floating-point "$w.raw.wav" reverb $ROOM
  # The middle pass is the loop. How much the first 0.2 s of the third pass differs from the
  # loop's own start tells how well the end runs into it.
  sox -R -V1 "$w.raw.wav" -b 32 -e floating-point "$w.wav" trim "${L}s" "${L}s"
  sox -R -V1 "$w.raw.wav" "$w.next.wav" trim "$((2 * L))s" 0.2
  sox -R "$w.wav" "$w.head.wav" trim 0 0.2
  local seam
  seam=$(sox -R -m -v 1 "$w.head.wav" -v -1 "$w.next.wav" -n stats 2>&1 | awk '/^RMS lev dB/{print $4}')
  g=$(awk -v t=$LOUD -v l="$(level "$w.wav" "RMS lev dB")" -v p="$(level "$w.wav" "Pk lev dB")" -v c=$CEILING \
    'BEGIN{g=t-l; if (p+g>c) g=c-p; printf "%.2f", g}')
  for _ in 1 2 3 4 5 6; do
    sox -R -V1 "$w.wav" -r $R -C $QUALITY "$out/$name.ogg" gain "$g"
    pk=$(level "$out/$name.ogg" "Pk lev dB")
    awk -v p="$pk" 'BEGIN{exit !(p<=-1.0)}' && break
    g=$(awk -v g="$g" -v p="$pk" 'BEGIN{printf "%.2f", g-(p+1.2)}')
  done
  awk -v p="$pk" 'BEGIN{exit !(p<=-1.0)}' || { echo "$name: peak stays above -1 dBFS" >&2; exit 1; }
  printf '%-10s %3d bars, %6.2f s, third pass against loop start: %s dB\n' "$name" "$bars" "$len" "$seam"
}

# How the loop's end runs into its start, per channel averaged: the step from the last sample to
# the first against the largest step inside, and the bend (how far the first sample lands from
# where the last two were heading) against the largest bend inside.
seam() {
  sox "$1" -t dat - | awk 'function abs(x) {return x<0?-x:x}
    NR>2 {v=$2; if (n==0) f0=v; if (n==1) f1=v
      if (n>=1 && abs(v-a)>m) m=abs(v-a); if (n>=2 && abs(v-2*a+b)>c) c=abs(v-2*a+b); b=a; a=v; n++}
    END{printf "%.4f %.4f %.2f\n", abs(f0-a), m, abs(f0-2*a+b)/c}'
}
# Share of the sound in three bands, from the spectrum of the whole file: bass, middle, highs.
bands() {
  sox "$1" -n remix - rate 16k stat -freq 2>&1 | awk 'NF==2 && $1+0>0 {f=$1+0; p=$2
      if (f<250) lo+=p; else if (f<2000) mid+=p; else hi+=p}
    END{t=lo+mid+hi; printf "%2.0f%%/%2.0f%%/%2.0f%%", 100*lo/t, 100*mid/t, 100*hi/t}'
}

report() {
  printf '%-12s %7s %6s %5s %8s %8s  %-17s %s\n' file seconds KB ch "peak dB" "RMS dB" "bass/mid/high" "seam step (largest), bend"
  for f in "$out"/*.ogg; do
    local s m c
    read -r s m c < <(seam "$f")
    printf '%-12s %7.2f %6.0f %5s %8s %8s  %-17s %s (%s), %s\n' "$(basename "$f")" "$(soxi -D "$f")" \
      "$(awk -v b="$(stat -c %s "$f")" 'BEGIN{print b/1024}')" "$(soxi -c "$f")" \
      "$(level "$f" "Pk lev dB")" "$(level "$f" "RMS lev dB")" "$(bands "$f")" "$s" "$m" "$c"
  done
}

if [ "${1:-}" != --check ]; then
  mkdir -p "$out"
  if [ $# -gt 0 ]; then names=("$@"); else names=(); for s in "$here"/*.abc; do names+=("$(basename "$s" .abc)"); done; fi
  for n in "${names[@]}"; do build "$n"; done
fi
report
