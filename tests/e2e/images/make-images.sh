#!/usr/bin/env bash
# Makes the disc images of the image tests from a demo disc, in FOLDER:
#   plain.iso            ISO 9660 level 2 without Rock Ridge or Joliet: upper-case names with ";1"
#   rockridge.iso        ISO 9660 with Rock Ridge and Joliet
#   Disc.BIN, disc.cue   raw 2352-byte sectors of mode 1, the CUE naming "disc.bin" in another case
#   shown/               the disc as some readers show plain.iso: "SHOW.EXE;1", "README.;1"
#   damaged/             cut.iso (cut in half), novolume.iso (no volume descriptor),
#                        cut.cue with cut.bin (cut short), audio.cue (an audio first track)
#   ready                written last
# Usage: make-images.sh FOLDER DISC RAW-IMAGE-TOOL
set -euo pipefail

if (($# != 3)); then
  echo "usage: make-images.sh FOLDER DISC RAW-IMAGE-TOOL" >&2
  exit 2
fi
folder=$1
disc=$2
raw=$3

rm -rf "$folder"
mkdir -p "$folder/damaged"
xorriso -as mkisofs -quiet --norock -iso-level 2 -V HUMOUR -o "$folder/plain.iso" "$disc" 2>/dev/null
xorriso -as mkisofs -quiet -R -J -V HUMOUR -o "$folder/rockridge.iso" "$disc" 2>/dev/null
"$raw" "$folder/rockridge.iso" "$folder/Disc.BIN" 1
printf 'FILE "disc.bin" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n' >"$folder/disc.cue"

# The names as an ISO 9660 reader without extensions may show them: folders
# in upper case, files in upper case with the version ";1" (and the dot of
# a name without an extension).
cp -a "$disc" "$folder/shown"
find "$folder/shown" -depth -mindepth 1 | while IFS= read -r path; do
  name=$(basename "$path")
  upper=$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')
  if [ -d "$path" ]; then shown=$upper
  elif [[ $upper == *.* ]]; then shown="$upper;1"
  else shown="$upper.;1"; fi
  [ "$name" = "$shown" ] || mv "$path" "$(dirname "$path")/$shown"
done

size=$(stat -c %s "$folder/plain.iso")
head -c $((size / 2)) "$folder/plain.iso" >"$folder/damaged/cut.iso"
cp "$folder/plain.iso" "$folder/damaged/novolume.iso"
dd if=/dev/zero of="$folder/damaged/novolume.iso" bs=2048 seek=16 count=1 conv=notrunc status=none
binsize=$(stat -c %s "$folder/Disc.BIN")
head -c $((binsize - 100 * 2352)) "$folder/Disc.BIN" >"$folder/damaged/cut.bin"
printf 'FILE "cut.bin" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n' >"$folder/damaged/cut.cue"
cp "$folder/Disc.BIN" "$folder/damaged/audio.bin"
printf 'FILE "audio.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 MODE1/2352\n    INDEX 01 00:05:00\n' \
  >"$folder/damaged/audio.cue"
touch "$folder/ready"
