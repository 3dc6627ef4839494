#!/usr/bin/env bash
# Renders every drawing under assets/art/ onto contact sheets, one sheet a folder plus one of
# everything, so a set can be judged side by side: each item should read at a glance and differ
# from its neighbours. A look-at aid for developers; the build never runs it.
#
#   tools/art/preview.sh [out-dir] [folder...]
#
# Needs rsvg-convert (Debian: librsvg2-bin) and montage (Debian: imagemagick).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
art="$root/assets/art"
out=${1:-"$root/build/art-preview"}
shift || true

for tool in rsvg-convert montage; do
  command -v "$tool" >/dev/null 2>&1 || { echo "preview: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2; exit 1; }
done

mkdir -p "$out/tiles"
folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then
  mapfile -t folders < <(cd "$art" && find . -name '*.svg' -printf '%h\n' | sed 's|^\./||' | sort -u)
fi

cell=200   # each drawing is fitted into a cell of this many pixels
sheets=()
for dir in "${folders[@]}"; do
  tiles=()
  while IFS= read -r svg; do
    name=${svg#"$art/"}
    png="$out/tiles/${name//\//_}.png"
    # Fit into the cell, keeping the drawing's proportions.
    rsvg-convert --keep-aspect-ratio -w "$cell" -h "$cell" "$svg" -o "$png"
    tiles+=("$png")
  done < <(find "$art/$dir" -maxdepth 1 -name '*.svg' | sort)
  [ ${#tiles[@]} -eq 0 ] && continue
  sheet="$out/${dir//\//_}.png"
  # A mid grey with a checker shows both light and dark pieces and any unwanted transparency.
  montage "${tiles[@]}" -background '#9aa3b8' -fill '#1f2440' -pointsize 12 \
    -set label '%t' -geometry "${cell}x${cell}+8+8" -tile 8x "$sheet"
  sheets+=("$sheet")
  echo "$sheet"
done

if [ ${#sheets[@]} -gt 1 ]; then
  montage "${sheets[@]}" -background '#6b7390' -geometry +0+12 -tile 1x "$out/all.png"
  echo "$out/all.png"
fi
