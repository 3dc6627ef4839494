#!/usr/bin/env bash
# Builds every sound effect and engine loop of the game into assets/sound/ from nothing but SoX
# (packages sox and libsox-fmt-all). The result is the same on every run: SoX runs in repeatable
# mode, so every noise starts from the same seed. The game never runs this: the .ogg files are
# committed, and this script is how they are remade after a change.
#
#   tools/sound/build.sh           build all, then print the measurements
#   tools/sound/build.sh --check   only measure what is in assets/sound/
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/sound"
command -v sox >/dev/null || { echo "sox is missing: run tools/setup.sh" >&2; exit 1; }

R=44100       # every file is mono at this rate
QUALITY=3     # Vorbis quality: small files, still clean highs on a phone speaker
CEILING=-1.5  # peak in dBFS before encoding; the encoder may add a few tenths
FX_LOUD=-12   # loudest 100 ms of an effect, dBFS: effects sound even with each other
LOOP_LOUD=-18 # average level of an engine loop, dBFS: it runs under music and effects

T=$(mktemp -d)
trap '[ -n "${SOUND_KEEP:-}" ] && echo "working files: $T" >&2 || rm -rf "$T"' EXIT

sx() { sox -R -V2 "$@"; } # warnings on: a working sound must never clip on the way
F=(-b 32 -e floating-point)
# gen NAME EFFECT...: synthesise a new working sound.
gen() { local o=$1; shift; sx -r $R -c 1 -n "${F[@]}" "$T/$o.wav" "$@"; }
# fx NAME SOURCE EFFECT...: a processed copy of a working sound.
fx() { local o=$1 i=$2; shift 2; sx "$T/$i.wav" "${F[@]}" "$T/$o.wav.tmp.wav" "$@"; mv "$T/$o.wav.tmp.wav" "$T/$o.wav"; }
# mix NAME SOURCE:VOLUME...: sounds laid over each other from the same start.
mix() {
  local o=$1 a=(); shift
  for s in "$@"; do a+=(-v "${s#*:}" "$T/${s%%:*}.wav"); done
  if [ $# -eq 1 ]; then sx "${a[@]}" "${F[@]}" "$T/$o.wav"; else sx -m "${a[@]}" "${F[@]}" "$T/$o.wav"; fi
}
# mul NAME A B: A shaped by B, sample by sample (envelopes, ring modulation).
mul() { sx -T "$T/$2.wav" "$T/$3.wav" "${F[@]}" "$T/$1.tmp.wav"; mv "$T/$1.tmp.wav" "$T/$1.wav"; }
# norm NAME: a working sound brought to full scale.
norm() { sox -R -V1 "$T/$1.wav" "${F[@]}" "$T/$1.tmp.wav" gain -n; mv "$T/$1.tmp.wav" "$T/$1.wav"; }
# cat NAME SOURCE...: sounds one after the other.
cat_() { local o=$1 a=(); shift; for s in "$@"; do a+=("$T/$s.wav"); done; sx "${a[@]}" "${F[@]}" "$T/$o.wav"; }
# noise NAME COLOUR LENGTH OFFSET: noise taken at its own place in the fixed stream, so two noises
# in one sound do not repeat each other.
noise() { gen "$1" synth "$(awk "BEGIN{print $3+$4}")" "$2" trim "$4" "$3" gain -6; }

# loud FILE: the loudest 100 ms (in steps of 10 ms), as RMS in dBFS: how loud an effect is heard.
loud() {
  sox "$1" -t dat - | awk -v w=$((R / 10)) -v h=$((R / 100)) 'NR>2 {s[n++]=$2*$2}
    END{if (n<w) w=n; for (i=0; i+w<=n; i+=h) {t=0; for (j=i; j<i+w; j++) t+=s[j]; if (t>m) m=t}
        printf "%.2f\n", 10*log(m/w+1e-12)/log(10)}'
}
level() { sox "$1" -n stats 2>&1 | awk -v k="$2" 'index($0,k)==1{print $NF}'; }

# encode NAME MODE TARGET: level the working sound and write assets/sound/NAME.ogg. MODE "peak"
# levels the loudest 50 ms (effects), "rms" the average (loops). The peak never passes CEILING.
encode() {
  local n=$1 mode=$2 target=$3 src="$T/$1.wav" dst="$out/$1.ogg" l g pk
  if [ "$mode" = rms ]; then l=$(level "$src" "RMS lev dB"); else l=$(loud "$src"); fi
  g=$(awk -v t="$target" -v l="$l" -v c="$CEILING" -v p="$(level "$src" "Pk lev dB")" \
    'BEGIN{g=t-l; if (p+g>c) g=c-p; printf "%.2f", g}')
  for _ in 1 2 3 4 5 6; do
    sx "$src" -r $R -c 1 -C $QUALITY "$dst" gain "$g"
    pk=$(level "$dst" "Pk lev dB")
    awk -v p="$pk" 'BEGIN{exit !(p<=-1.0)}' && return 0
    g=$(awk -v g="$g" -v p="$pk" 'BEGIN{printf "%.2f", g-(p+1.2)}')
  done
  echo "$n: peak stays above -1 dBFS" >&2; exit 1
}

# loop NAME SOURCE PREROLL LENGTH XFADE (in samples): cut a seamless loop from a periodic sound.
# LENGTH is a whole number of engine cycles, so the tone repeats exactly; the noise in it does
# not, so the loop's last XFADE samples are crossfaded into its first ones.
loop() {
  local n=$1 i=$2 p=$3 l=$4 x=$5
  fx "$n.head" "$i" trim "${p}s" "${x}s" fade h "${x}s"
  fx "$n.tail" "$i" trim "$((p + l))s" "${x}s" fade h 0 "${x}s" "${x}s"
  mix "$n.seam" "$n.head:1" "$n.tail:1"
  fx "$n.body" "$i" trim "$((p + x))s" "$((l - x))s"
  cat_ "$n.whole" "$n.seam" "$n.body"
  # Any lossy encoder is least exact at the file's two ends, so the ends are moved to the
  # quietest 2 ms of the loop, where an error has the least to disturb.
  local k
  k=$(sox "$T/$n.whole.wav" -t dat - | awk -v w=$((R / 500)) 'NR>2 {a[n++]=($2<0?-$2:$2)}
    END{for (i=0; i<w; i++) s+=a[i]; m=s; k=0
        for (i=0; i<n; i++) {s+=a[(i+w)%n]-a[i]; if (s<m) {m=s; k=i+1}}; print (k+int(w/2))%n}')
  fx "$n.a" "$n.whole" trim "${k}s"
  fx "$n.b" "$n.whole" trim 0 "${k}s"
  if [ "$k" -gt 0 ]; then cat_ "$n" "$n.a" "$n.b"; else mv "$T/$n.whole.wav" "$T/$n.wav"; fi
}

# A note with a bell-like, decaying body: partials as "ratio:level" pairs.
# bell NAME FREQ LENGTH PARTIAL...
bell() {
  local n=$1 f=$2 len=$3 i=0 parts=() sum=0; shift 3
  for pr in "$@"; do sum=$(awk -v s="$sum" -v v="${pr#*:}" 'BEGIN{print s+v}'); done
  for pr in "$@"; do
    local r=${pr%%:*} v d
    v=$(awk -v v="${pr#*:}" -v s="$sum" 'BEGIN{printf "%.4f", 0.9*v/s}')
    d=$(awk -v len="$len" -v r="$r" 'BEGIN{printf "%.3f", len/(0.6+0.4*r)}') # higher partials die sooner
    gen "$n.p$i" synth "$d" sine "$(awk -v f="$f" -v r="$r" 'BEGIN{print f*r}')" fade l 0.002 "$d" "$(awk -v d="$d" 'BEGIN{print d-0.002}')"
    parts+=("$n.p$i:$v"); i=$((i + 1))
  done
  mix "$n" "${parts[@]}"
}

build_effects() {
  # Menu click: a tiny soft tick, a falling blip with the edge filtered off.
  gen click.a synth 0.035 sine 1900:900 fade q 0.001 0.035 0.032
  noise click.n white 0.012 0.1; fx click.n click.n highpass 2000 fade q 0.0005 0.012 0.011
  mix click click.a:0.8 click.n:0.25; fx click click lowpass 5000 pad 0 0.01

  # Purchase: a register "ka" then a two-note cash chime rising a fifth.
  noise buy.ka white 0.04 0.2; fx buy.ka buy.ka bandpass 3500 1.2q fade q 0.001 0.04 0.035
  bell buy.c1 1318.5 0.35 1:1 2:0.35 3:0.15 4.2:0.08
  bell buy.c2 1975.5 0.7 1:1 2:0.3 3:0.12 4.2:0.06; fx buy.c2 buy.c2 pad 0.09
  mix buy buy.ka:0.35 buy.c1:0.6 buy.c2:0.7; fx buy buy pad 0 0.02 reverb 25 50 30; fx buy buy fade 0 0 0.05
  mv "$T/buy.wav" "$T/purchase.wav"

  # Refuse: two low buzzes that beat against each other, "bzz-bzz".
  gen ref.b synth 0.14 square 110 synth 0.14 sawtooth mix 116.5 lowpass 900 fade h 0.005 0.14 0.03
  fx ref.b2 ref.b pad 0.2
  mix refuse ref.b:0.6 ref.b2:0.6; fx refuse refuse overdrive 4 lowpass 1400 pad 0 0.02

  # Part fitted: a heavy clunk (a thud and a body knock), then a sharp latch click.
  gen part.t synth 0.12 sine 120:45 fade l 0.002 0.12 0.11
  noise part.k brown 0.09 0.3; fx part.k part.k bandpass 500 1q fade l 0.001 0.09 0.085; norm part.k
  noise part.c white 0.02 0.5; fx part.c part.c highpass 2500 fade l 0.0005 0.02 0.019; norm part.c
  bell part.r 3100 0.06 1:1 2.4:0.4; fx part.c part.c pad 0.16; fx part.r part.r pad 0.16
  mix part part.t:0.7 part.k:0.5 part.c:0.35 part.r:0.25; fx part part pad 0 0.03

  # Coin: a tiny bright ping that steps up a fourth.
  bell coin.a 1975.5 0.05 1:1 2:0.2
  bell coin.b 2637 0.25 1:1 2:0.25 3:0.06; fx coin.b coin.b pad 0.045
  mix coin coin.a:0.5 coin.b:0.7; fx coin coin pad 0 0.02

  # Gem: two glassy notes, slightly detuned partials that shimmer, with a sparkling tail.
  bell gem.a 1760 0.35 1:1 1.004:0.6 2.02:0.3 3.99:0.15 6.1:0.07
  bell gem.b 2637 0.6 1:1 1.004:0.6 2.02:0.3 3.99:0.15 6.1:0.07; fx gem.b gem.b pad 0.11
  mix gem gem.a:0.5 gem.b:0.55; norm gem; fx gem gem gain -6 pad 0 0.05 echo 0.8 0.7 60 0.3 110 0.15 gain -6; fx gem gem trim 0 0.8 fade 0 0 0.05

  # Fuel canister: two quick glugs rising in pitch, then a tinny can clank.
  gen can.g1 synth 0.07 sine 180:420 fade h 0.005 0.07 0.04
  gen can.g2 synth 0.07 sine 220:520 fade h 0.005 0.07 0.04; fx can.g2 can.g2 pad 0.09
  bell can.k 440 0.35 1:1 2.57:0.7 4.3:0.5 6.7:0.3 9.1:0.2; fx can.k can.k pad 0.2
  noise can.n white 0.03 0.7; fx can.n can.n bandpass 3000 1q fade l 0.001 0.03 0.028 pad 0.2
  mix canister can.g1:0.45 can.g2:0.45 can.k:0.55 can.n:0.25; fx canister canister pad 0 0.02

  # Nitro: a burst of air that sweeps up through the band, over a rising exhaust roar.
  noise nit.n pink 1.05 1.0; fx nit.n nit.n lowpass 700
  gen nit.s synth 1.05 sine 500/2400; mul nit.w nit.n nit.s
  noise nit.r brown 1.05 2.5; fx nit.r nit.r lowpass 400
  gen nit.e synth 1.05 sawtooth 55/95 lowpass 300
  mix nit.roar nit.r:0.7 nit.e:0.4; fx nit.roar nit.roar overdrive 12 lowpass 1200
  mix nitro nit.w:0.6 nit.roar:0.5; fx nitro nitro fade q 0.05 1.05 0.45 highpass 40

  # Turbo: a spool-up whine with the rush of air through it.
  gen tur.w synth 0.8 sine 1200/5200 synth 0.8 sine mix 2400/10400 lowpass 9000
  noise tur.n pink 0.8 3.2; fx tur.n tur.n lowpass 900
  gen tur.s synth 0.8 sine 1200/5200; mul tur.a tur.n tur.s
  mix turbo tur.w:0.35 tur.a:0.5; fx turbo turbo fade q 0.25 0.8 0.2 highpass 300

  # Reward: a quick rising fanfare, C E G then a held high C with a bright brass edge.
  local i=0 t=0 ps=()
  for nf in 523.25 659.25 783.99 1046.5; do
    local len=0.11; [ $i -eq 3 ] && len=0.5
    gen rew.$i synth "$len" sawtooth "$nf" synth "$len" square mix "$(awk -v f=$nf 'BEGIN{print f*1.003}')" \
      lowpass 3500 fade h 0.008 "$len" "$(awk -v l=$len 'BEGIN{print l*0.6}')" pad "$t"
    ps+=(rew.$i:0.3); t=$(awk -v t=$t 'BEGIN{print t+0.09}'); i=$((i + 1))
  done
  mix reward "${ps[@]}"; fx reward reward pad 0 0.25 reverb 30 50 40; fx reward reward fade 0 0 0.05

  # Win: a happy major arpeggio up two octaves that lands on a ringing C major chord.
  i=0; t=0; ps=()
  for nf in C5 E5 G5 C6 E6; do
    gen win.$i synth 0.5 pluck "$nf" 0 0 60 fade l 0.003 0.5 0.4 pad "$t"
    ps+=(win.$i:0.3); t=$(awk -v t=$t 'BEGIN{print t+0.12}'); i=$((i + 1))
  done
  for nf in C5 E5 G5 C6; do
    gen win.$i synth 1.4 pluck "$nf" 0 0 85 synth 1.4 sine mix "$nf" fade l 0.01 1.4 1.1 pad 0.62
    ps+=(win.$i:0.2); i=$((i + 1))
  done
  gen win.bass synth 1.4 triangle C3 fade l 0.01 1.4 1.1 lowpass 600 pad 0.62; ps+=(win.bass:0.3)
  mix win "${ps[@]}"; fx win win reverb 30 50 50; fx win win trim 0 2.0 fade 0 0 0.15

  # Lose: a falling minor phrase, G Eb D and a long low C that sags at the end.
  i=0; t=0; ps=()
  for step in "G4 0.3" "Eb4 0.3" "D4 0.3" "C4:B3 1.0"; do
    local nf=${step% *} len=${step#* }
    gen lose.$i synth "$len" triangle "$nf" synth "$len" sine mix "$nf" synth "$len" sine amod 5.5 50 \
      lowpass 1800 fade h 0.02 "$len" "$(awk -v l=$len 'BEGIN{print l*0.5}')" pad "$t"
    ps+=(lose.$i:0.35); t=$(awk -v t=$t 'BEGIN{print t+0.3}'); i=$((i + 1))
  done
  gen lose.bass synth 1.0 sine C3 synth 1.0 sine mix Eb3 fade h 0.05 1.0 0.6 pad 0.9; ps+=(lose.bass:0.25)
  mix lose "${ps[@]}"; fx lose lose pad 0 0.3 reverb 40 50 50; fx lose lose trim 0 2.0 fade 0 0 0.2

  # Flip bonus: a quick whoosh that rises and falls, like the car turning over.
  noise flip.n pink 0.4 4.0; fx flip.n flip.n lowpass 600
  gen flip.s1 synth 0.2 sine 350/1800; gen flip.s2 synth 0.2 sine 1800/600; cat_ flip.s flip.s1 flip.s2
  mul flip flip.n flip.s; fx flip flip fade h 0.12 0.4 0.25 highpass 150

  # Crash: a hard body thump, crunching metal and a scatter of debris.
  gen cr.t synth 0.25 sine 110:38 fade l 0.002 0.25 0.23
  noise cr.c brown 0.35 5.0; fx cr.c cr.c overdrive 25 bandpass 1200 0.7q fade l 0.002 0.35 0.32
  bell cr.m 310 0.5 1:1 1.83:0.8 2.91:0.7 4.47:0.5 6.2:0.4
  noise cr.d white 0.6 6.0; fx cr.d cr.d highpass 3000
  gen cr.dg synth 0.6 square 23 0 0 12 fade l 0 0.6 0.55; mul cr.db cr.d cr.dg; fx cr.db cr.db pad 0.08
  mix crash cr.t:0.6 cr.c:0.5 cr.m:0.25 cr.db:0.15; fx crash crash compand 0.002,0.1 -30,-30,-10,-6,0,-3 0 -3 pad 0 0.02

  for n in click purchase refuse part coin gem canister nitro turbo reward win lose flip crash; do
    encode "$n" peak "$FX_LOUD"
  done
  # The menu click sits under everything else: soft by intent.
  encode click peak $((FX_LOUD - 7))
}

# engine NAME FIRE CYCLE SECONDS: the loop is a whole number of CYCLE periods (CYCLE divides FIRE).
# Each engine is a train of firing pulses plus noise that rides on them, through its own exhaust.
build_engines() {
  local pre=$((R * 3 / 10)) x=$((R / 10)) L

  # Small petrol car: four cylinders at 50 firings a second, each a little different (the burble
  # repeats every two turns of the crank, 12.5 Hz), through a warm, low-passed exhaust.
  L=$((R * 8 / 5)) # 1.6 s = 80 firings = 20 cycles
  gen car.p synth 2.1 exp 50 0 0 4 22
  gen car.pm synth 2.1 exp 50 50 0 6 14; gen car.lump synth 2.1 sine 12.5 synth 2.1 sine mix 25 0 30
  mul car.pv car.p car.lump
  noise car.n pink 2.1 7.0; mul car.nb car.n car.pm; fx car.nb car.nb lowpass 3000
  mix car car.p:0.4 car.pv:0.25 car.nb:1
  fx car car highpass 25 lowpass 2400 overdrive 14 gain -10 equalizer 160 1q +3 equalizer 520 1q +5 equalizer 1100 1q +3 lowpass 3500
  loop car.l car "$pre" "$L" "$x"; mv "$T/car.l.wav" "$T/engine_car.wav"

  # Bike: one cylinder, 70 sharp bangs a second, a narrow pulse driven hard into a nasal buzz.
  L=$((R * 6 / 5)) # 1.2 s = 84 bangs = 42 double bangs
  gen bike.p synth 1.7 exp 70 0 0 3 10
  gen bike.q synth 1.7 square 70 0 0 18
  gen bike.lump synth 1.7 sine 35; mul bike.pv bike.p bike.lump
  noise bike.n white 1.7 9.0; gen bike.e synth 1.7 exp 70 50 0 3 10; mul bike.nb bike.n bike.e; fx bike.nb bike.nb highpass 900 lowpass 5000
  mix bike bike.p:0.4 bike.q:0.25 bike.pv:0.15 bike.nb:0.25
  fx bike bike highpass 50 overdrive 18 gain -9 equalizer 900 0.8q +6 equalizer 2200 1q +3 lowpass 4500
  loop bike.l bike "$pre" "$L" "$x"; mv "$T/bike.l.wav" "$T/engine_bike.wav"

  # Diesel truck: six cylinders, 36 firings a second, deep and rounded, with the hard knock of
  # diesel combustion ticking on top of every firing.
  L=$((R * 3 / 2)) # 1.5 s = 54 firings = 9 cycles
  gen tr.p synth 2.0 exp 36 0 0 5 20
  gen tr.lump synth 2.0 sine 6 synth 2.0 sine mix 12 0 20; mul tr.pv tr.p tr.lump
  gen tr.k synth 2.0 exp 36 50 0 1 45; mul tr.kk tr.k tr.k; mul tr.kk tr.kk tr.kk
  noise tr.n white 2.0 11.0; fx tr.n tr.n bandpass 2800 1.5q; mul tr.kn tr.n tr.kk
  noise tr.r brown 2.0 13.0; gen tr.e synth 2.0 exp 36 50 0 8 12; mul tr.rb tr.r tr.e; fx tr.rb tr.rb lowpass 500
  mix tr.body tr.p:0.55 tr.pv:0.3 tr.rb:0.3
  fx tr.body tr.body highpass 22 lowpass 1100 overdrive 16 gain -10 bass +3 60 equalizer 300 1q +6 equalizer 700 1q +3 lowpass 2000
  mix truck tr.body:0.8 tr.kn:0.9
  loop tr.l truck "$pre" "$L" "$x"; mv "$T/tr.l.wav" "$T/engine_truck.wav"

  # Tank: a big engine at 30 firings a second with a growling half-rate throb, and steel track
  # links clanking at 7.5 a second, a loud clank and a softer clink in turn.
  L=$((R * 2)) # 2.0 s = 60 firings = 15 clank pairs
  gen tk.p synth 2.5 exp 30 0 0 10 12
  gen tk.s synth 2.5 sawtooth 30 synth 2.5 sine mix 15
  gen tk.lump synth 2.5 sine 7.5; mul tk.pv tk.p tk.lump
  mix tk.body tk.p:0.45 tk.s:0.3 tk.pv:0.25
  fx tk.body tk.body highpass 20 overdrive 22 gain -8 lowpass 800 bass +3 50 equalizer 240 1q +5 equalizer 600 1q +2
  gen tk.c1 synth 2.5 exp 3.75 50 0 0.4 40; mul tk.c1 tk.c1 tk.c1
  gen tk.c2 synth 2.5 exp 3.75 50 50 0.4 40; mul tk.c2 tk.c2 tk.c2
  noise tk.n1 white 2.5 15.0; fx tk.n1 tk.n1 bandpass 1700 6q bandpass 1700 6q
  noise tk.n2 white 2.5 18.0; fx tk.n2 tk.n2 bandpass 2600 6q bandpass 2600 6q
  mul tk.k1 tk.n1 tk.c1; mul tk.k2 tk.n2 tk.c2
  mix tk.clank tk.k1:1 tk.k2:0.6; norm tk.clank
  mix tank tk.body:0.75 tk.clank:0.45
  loop tk.l tank "$pre" "$L" "$x"; mv "$T/tk.l.wav" "$T/engine_tank.wav"

  for n in engine_car engine_bike engine_truck engine_tank; do encode "$n" rms "$LOOP_LOUD"; done
}

# The strongest tone between 15 and 400 Hz, from the spectrum of the whole file.
fundamental() {
  sox "$1" -n highpass 10 rate 4k stat -freq 2>&1 |
    awk '$1+0>=15 && $1+0<=400 {p[$1]+=$2} END{for (f in p) if (p[f]>m) {m=p[f]; b=f}; printf "%.1f", b}'
}
# How the loop's end runs into its start: the step from the last sample to the first, the largest
# step inside the file, and how far the first sample lands from where the last two were heading,
# against the largest such miss inside (a click would show as a ratio well above 1).
seam() {
  sox "$1" -t dat - | awk 'function abs(x) {return x<0?-x:x}
    NR>2 {v=$2; if (n==0) f0=v; if (n==1) f1=v
      if (n>=1 && abs(v-a)>m) m=abs(v-a); if (n>=2 && abs(v-2*a+b)>c) c=abs(v-2*a+b); b=a; a=v; n++}
    END{printf "%.4f %.4f %.2f\n", abs(f0-a), m, abs(f0-2*a+b)/c}'
}
# Where the spectrum's weight sits, in Hz: low for a rumble, high for a buzz.
centroid() {
  sox "$1" -n rate 16k stat -freq 2>&1 | awk 'NF==2 && $1+0>0 {p[$1]+=$2} END{for (f in p) {s+=f*p[f]; t+=p[f]}; printf "%.0f", s/t}'
}

report() {
  printf '%-18s %7s %7s %8s %8s %9s  %s\n' file seconds KB "peak dB" "RMS dB" "100ms dB" "loop"
  for f in "$out"/*.ogg; do
    local n extra=""
    n=$(basename "$f")
    if [[ $n == engine_* ]]; then
      read -r s m c < <(seam "$f")
      extra="seam step $s (largest $m, bend $c), fundamental $(fundamental "$f") Hz, centroid $(centroid "$f") Hz"
    fi
    printf '%-18s %7.3f %7.1f %8s %8s %9s  %s\n' "$n" "$(soxi -D "$f")" \
      "$(awk -v b="$(stat -c %s "$f")" 'BEGIN{print b/1024}')" "$(level "$f" "Pk lev dB")" \
      "$(level "$f" "RMS lev dB")" "$(loud "$f")" "$extra"
  done
}

if [ "${1:-}" != --check ]; then
  mkdir -p "$out"
  build_effects
  build_engines
fi
report
