#!/usr/bin/env bash
# Drives every trial course with the car and tuning its play test gives it and puts shots taken
# along the way into one contact sheet, a row a course, so the courses can be judged side by
# side: each should read as its own idea, its pieces and props plainly what they are, nothing
# floating, sunk or clipped. A look-at aid for developers; the build never runs it.
#
#   tools/trials/contact_sheet.sh [out.png]      (default: docs/pictures/trials.png)
#
# Needs the built playtest tool (cmake --build build) and montage and convert (Debian:
# imagemagick), which the game itself does not use.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-"$root/docs/pictures/trials.png"}
playtest="$root/build/playtest"
table="$root/tests/play/TrialsTest.cpp"

for tool in montage convert; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "contact_sheet: $tool is missing (apt-get install imagemagick)" >&2; exit 1; }
done
[ -x "$playtest" ] || { echo "contact_sheet: build the playtest tool first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shots=5     # a row: four places along the course and the run-in to the finish
tile=320x150
slots=(upMotor upSuspension upTire upWD upRotate upStability upDownForce upBigTire
  upTransmission upFuel)

# The stored tuning record that gives `car` the levels of its table row, every other car level 1.
tuning() {
  local car=$1 row=$2 record="" slot level i
  for slot in "${slots[@]}"; do
    level=$(sed -n "s/.*{\"$slot\", *\([0-9]*\)}.*/\1/p" <<<"$row")
    local all=""
    for ((i = 0; i < 32; i++)); do
      all+=$([ "$i" -eq "$car" ] && [ -n "$level" ] && echo "$level" || echo 1),
    done
    record+="\\\"$slot\\\":[${all%,}],"
  done
  echo "\"{${record%,}}\""
}

rows=()
for file in $(ls "$root"/assets/trials/trial*.json | sort -V); do
  trial=$(basename "$file" .json)
  trial=${trial#trial}
  finish=$(sed -n 's/.*"finish": *\([0-9.]*\).*/\1/p' "$file" | head -1)
  finish=${finish%.*}
  row=$(grep -E "^ *\{$trial, " "$table" | head -1 || true)
  car=$(sed -n 's/^ *{[0-9]*, *\([0-9]*\),.*/\1/p' <<<"$row")
  car=${car:-0}
  # Along the course, the shots catch the car in the middle of its pieces and props, spread
  # over them evenly: just off a ramp's lip, on a crest, over a gap, a pool or a bridge's deck,
  # in a ring, at a crate. Never on a lip itself: the car drives on from every stop, and a stop
  # there would cost it the speed of its jump. Each piece and prop stands on a line of its own
  # in a course file.
  mapfile -t features < <(
    sed -n 's/.*"kind": *"\([a-z]*\)", *"at": *\([0-9.]*\)\(, *"length": *\([0-9.]*\)\)\{0,1\}.*/\1 \2 \4/p' "$file" |
      while read -r kind at length; do
        at=${at%.*} length=${length%.*}
        case $kind in
          kicker) echo $((at + length + 3)) ;;
          hill | dip | cliff | bridge | lava | roof) echo $((at + length / 2)) ;;
          firering | crate) echo $((at - 1)) ;;
          *) echo $((at - 3)) ;;
        esac
      done | sort -n | uniq)
  places=()
  for ((i = 0; i < shots - 1; i++)); do
    if [ ${#features[@]} -gt 0 ]; then
      places+=("${features[$((${#features[@]} * (2 * i + 1) / (2 * (shots - 1))))]}")
    else
      places+=($((finish * (2 * i + 1) / (2 * (shots - 1)))))
    fi
  done
  places+=($((finish - 6)))

  script="$work/trial$trial.txt"
  {
    for ((k = 0; k < trial; k++)); do echo "set TrialRecord$k 90.0"; done
    echo "set UnLimitFuel 1"
    if [ "$car" != 0 ]; then echo "set BCar$car 1"; echo "set Car $car"; fi
    [ -n "$row" ] && echo "set Data $(tuning "$car" "$row")"
    echo "launch"
    echo "tap Menu.SelectMenu(1)"
    echo "wait 2.5"
    echo "tap Menu.StartMainGame"
    echo "wait 3"
    n=0
    for x in "${places[@]}"; do
      echo "drive $x"
      echo "shot $work/trial$trial-$n.png"
      n=$((n + 1))
    done
    echo "wait 0.1"  # the last picture is written before the tool quits
  } >"$script"
  mkdir -p "$work/profile$trial"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    "$playtest" --data-dir "$work/profile$trial" <"$script" 2>/dev/null |
    grep -q '"result":true' && echo "contact_sheet: trial $trial ended before its last shot" >&2
  tiles=()
  for ((n = 0; n < shots; n++)); do
    # The pedals and gauges take the lower part of the screen; the road and the clock stay.
    convert "$work/trial$trial-$n.png" -crop 1280x600+0+0 +repage "$work/trial$trial-$n.png"
    tiles+=(-label "trial $trial  ${places[$n]} m" "$work/trial$trial-$n.png")
  done
  montage "${tiles[@]}" -tile "${shots}x1" -geometry "$tile+4+4" -background '#1f2440' \
    -fill '#fff3d6' -pointsize 14 "$work/row$trial.png"
  rows+=("$work/row$trial.png")
done

mkdir -p "$(dirname "$out")"
montage "${rows[@]}" -tile 1x -geometry +0+0 -background '#1f2440' -depth 8 "$out"
echo "$out"
