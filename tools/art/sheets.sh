#!/usr/bin/env bash
# Plays the game to photograph every car on the road and every stage at one of its own places,
# and lays the pictures out on two named contact sheets: docs/pictures/cars.png and
# docs/pictures/stages.png. Each car is shown at rest on the meadow a little way from the start;
# each stage a few metres before its first prop (or its first set piece when it has no prop),
# where its look and its hazards are both in view.
#
#   tools/art/sheets.sh [build-dir] [out-dir]
#
# Needs the built playtest tool, python3, and montage from imagemagick. Imagemagick is a tool
# for developers only; the game and its build never need it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-"$root/build"}
out=${2:-"$root/docs/pictures"}
playtest="$build/playtest"
[ -x "$playtest" ] || { echo "sheets: build the playtest tool first ($playtest)" >&2; exit 1; }
for tool in montage convert python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "sheets: $tool is missing (apt-get install imagemagick python3)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

# shoot NAME: plays the script in $work/NAME.txt in a profile of its own.
shoot() {
  local name=$1
  mkdir -p "$work/profile-$name"
  "$playtest" --data-dir "$work/profile-$name" --size 960x540 <"$work/$name.txt" \
    >"$work/$name.out" 2>/dev/null || true
  grep -q '"drawCalls"' "$work/$name.out" || echo "sheets: no picture of $name" >&2
}
export -f shoot
export work playtest

# The scripts: what to own, where to go, and the picture to take.
python3 - "$root" "$work" <<'PY'
import json, sys
root, work = sys.argv[1], sys.argv[2]
for car in range(32):
    own = [f"set BCar{car} 1", f"set Car {car}"] if car else []
    lines = own + ["launch", "tap Menu.StartMainGame", "wait 4", "drive 40", "wait 2",
                   f"shot {work}/car{car}.png"]
    open(f"{work}/car{car}.txt", "w").write("\n".join(lines) + "\n")
for stage in range(15):
    data = json.load(open(f"{root}/assets/stages/stage{stage}.json"))
    places = [p["at"] for p in data.get("props", [])] or [p["at"] for p in data.get("setPieces", [])]
    at = max(40, min(places) - 14) if places else 300
    own = [f"set BStage{stage} 1", f"set Stage {stage}"] if stage else []
    lines = own + ["launch", "tap Menu.StartMainGame", "wait 4", f"carry {at}", "wait 3",
                   f"shot {work}/stage{stage}.png"]
    open(f"{work}/stage{stage}.txt", "w").write("\n".join(lines) + "\n")
PY

{ for i in $(seq 0 31); do echo "car$i"; done; for i in $(seq 0 14); do echo "stage$i"; done; } |
  xargs -P "${JOBS:-4}" -I{} bash -c 'shoot {}'

# The English names label the pictures.
label() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
  "$root/assets/text/en.json" "$1"; }
sheet() {  # sheet OUT KIND COUNT [CROP]
  local args=() picture
  for i in $(seq 0 $(($3 - 1))); do
    picture="$work/$2$i.png"
    [ -f "$picture" ] || continue
    # A car fills the middle of the frame, where the camera keeps it: cut that out.
    if [ -n "${4:-}" ]; then
      convert "$picture" -crop "$4" +repage "$work/$2$i-cut.png"
      picture="$work/$2$i-cut.png"
    fi
    args+=(-label "$i  $(label "$2.$i.name")" "$picture")
  done
  # Flat art needs few colours: a palette keeps the sheet small enough to keep in the tree.
  montage "${args[@]}" -resize 400x225 -background '#1f2440' -fill '#fff3d6' -font DejaVu-Sans-Bold \
    -pointsize 16 -geometry +5+5 -tile 4x "$work/sheet.png"
  convert "$work/sheet.png" +dither -colors 200 "PNG8:$1"
  echo "$1"
}
sheet "$out/cars.png" car 32 480x250+300+110
sheet "$out/stages.png" stage 15
