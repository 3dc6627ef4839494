#!/usr/bin/env bash
# Shoots every car in the garage with all seven parts fitted, then lays the shots out on one
# contact sheet, so that where each part sits can be judged car by car: nothing floating,
# nothing through the driver, every wheel on its hub. A look-at aid for developers; the build
# never runs it.
#
#   tools/art/dressed.sh [out.png] [car...]
#
# Needs build/playtest and montage (Debian: imagemagick). Each car is shot at 1920x1080; the
# sheet keeps the garage's stand of each, smaller; the full shots stay in build/art-preview/dressed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-"$root/build/art-preview/dressed.png"}
shift || true
cars=("$@")
[ ${#cars[@]} -eq 0 ] && cars=($(seq 0 31))

command -v montage >/dev/null 2>&1 || { echo "dressed: montage is missing (apt-get install imagemagick)" >&2; exit 1; }
[ -x "$root/build/playtest" ] || { echo "dressed: build the game first (build/playtest)" >&2; exit 1; }

shots="$root/build/art-preview/dressed"
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every part of every car fitted, at its first level: the profile's part record.
ones=$(printf '1,%.0s' $(seq 32)); ones="[${ones%,}]"
zeros=$(printf '0,%.0s' $(seq 32)); zeros="[${zeros%,}]"
record=""
for part in magnet turbo spoiler nitro coinT rudder wTire; do record+="\\\"$part\\\":$ones,"; done
for part in magnet turbo spoiler nitro coinT rudder wTire; do record+="\\\"${part}L\\\":$zeros,"; done
record="\"{${record%,}}\""

tiles=()
for car in "${cars[@]}"; do
  profile="$work/car$car"
  mkdir -p "$profile"
  {
    echo "set Car $car"
    echo "set BCar$car 1"
    echo "set Garage$car 1"
    echo "set CarFree1 1"
    echo "set CarFree2 1"
    echo "set DataParts $record"
    echo "launch"
    echo "tap PushCar.OpenCar($car)"
    echo "wait 1.5"
    echo "shot $shots/car$car.png"
  } >"$profile/script.txt"
  (cd "$root" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    build/playtest --size 1920x1080 --data-dir "$profile" <"$profile/script.txt" >"$profile/answers.txt" 2>"$profile/log.txt")
  if grep -q '"ok":false' "$profile/answers.txt"; then
    echo "dressed: car $car: $(grep '"ok":false' "$profile/answers.txt" | head -1)" >&2
    exit 1
  fi
  # The garage's stand, with room above it for a tall hat or a magnet.
  montage "$shots/car$car.png" -crop 1000x560+460+160 +repage -geometry +0+0 "$shots/stand$car.png"
  tiles+=("$shots/stand$car.png")
done

# A palette of 256 flat colours keeps the sheet small enough to keep with the docs.
montage "${tiles[@]}" -resize 40% -background '#6b7390' -geometry +6+6 -tile 4x -colors 256 \
  +dither "PNG8:$out"
echo "$out"
