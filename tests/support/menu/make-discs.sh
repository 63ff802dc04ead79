#!/usr/bin/env bash
# Lays out the discs of the whole-program tests in FOLDER:
#   FOLDER/disc                      the demo disc
#   FOLDER/bin                       mplayer.exe and progman.exe, for the front of PATH
#   FOLDER/with blanks/HUMOUR DISC   a copy of the disc under a path with blanks
#   FOLDER/ready                     written last: the three are complete
# Usage: make-discs.sh FOLDER DEMO-PROGRAM
set -euo pipefail

if (($# != 2)); then
  echo "usage: make-discs.sh FOLDER DEMO-PROGRAM" >&2
  exit 2
fi
folder=$1
program=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

mkdir -p "$folder"
rm -f "$folder/ready"
"$here/../../../tools/demodisc/make-demo-disc" --disc "$folder/disc" --bin "$folder/bin" --program "$program"
rm -rf "$folder/with blanks"
mkdir -p "$folder/with blanks"
cp -a "$folder/disc" "$folder/with blanks/HUMOUR DISC"
touch "$folder/ready"
