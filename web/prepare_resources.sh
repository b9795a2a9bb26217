#!/usr/bin/env bash
# The game's resource folder as the page downloads it: the same files, smaller. Sounds become 8-bit
# mu-law WAV files (half the size; the mixer plays them as music and as effects alike) and every
# PNG is recompressed without loss.
#   web/prepare_resources.sh RESOURCE_FOLDER OUT_FOLDER
# Needs sox and optipng (scripts/deps --web).
set -euo pipefail
from=$1
out=$2
jobs=${ZD_WEB_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

rm -rf "$out"
mkdir -p "$out"
cp -R "$from"/. "$out"/
find "$out" -name '*.wav' -print0 | while IFS= read -r -d '' wav; do
  sox -q "$wav" -e u-law "$wav.ulaw.wav"
  mv "$wav.ulaw.wav" "$wav"
done
find "$out" -name '*.png' -print0 | xargs -0 -r -n 8 -P "$jobs" optipng -quiet -o2
