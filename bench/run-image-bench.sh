#!/usr/bin/env bash
# The menu started on a disc image against the same disc as a folder: the
# demo disc as a folder, as an ISO with Rock Ridge and Joliet, and as a raw
# BIN/CUE image (2352-byte sectors), in rounds that take each once in turn.
# Prints one table of medians:
#   exec -> video window   from just before the exec of "discmenu IMAGE" (the
#                          image known, mounted, and the menu started on it)
#                          to the first look that finds the opening video's
#                          window managed and viewable
#   exec -> end - clip     to Form1 mapped, less the clip's length
#   than the folder        the image's exec -> video window less the folder's
# and whether each image is within its goal of the folder: 50 ms for the
# ISO, 100 ms for the BIN/CUE, whose clips fuseiso reads 2048 bytes of each
# 2352. The mount route is the machine's own: udisks where its daemon
# answers and can mount the image, else fuseiso.
# Figures, not tests: nothing here passes or fails but the run itself.
#
# Usage: bench/run-image-bench.sh [BUILD_DIR] [RUNS]
# Needs xorriso and the raw sector writer of the tests
# (tests/e2e/discmenu-raw-image). Runs in a private desktop of its own
# (tools/with-desktop) unless it is already in one. About 20 s at 7 runs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
runs=${2:-7}

source "$here/bench-session.sh"
bench_in_private_desktop "$0" "$build" "$runs"

fail() {
  echo "run-image-bench: $*" >&2
  exit 1
}
raw_writer=$build/tests/e2e/discmenu-raw-image
for program in discmenu bench/discmenu-bench tools/demodisc/discmenu-demo-program tests/e2e/discmenu-raw-image; do
  [[ -x $build/$program ]] || fail "$build/$program: not built (cmake --build $build)"
done
for tool in xorriso ffprobe fusermount; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

bench_begin discmenu-image-bench
probe=$build/bench/discmenu-bench

"$source_tree/tools/demodisc/make-demo-disc" --disc "$work/demo" --bin "$work/bin" \
  --program "$build/tools/demodisc/discmenu-demo-program" >/dev/null
xorriso -as mkisofs -quiet -R -J -o "$work/demo.iso" "$work/demo" 2>/dev/null
"$raw_writer" "$work/demo.iso" "$work/demo.bin" 1
printf 'FILE "demo.bin" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n' >"$work/demo.cue"
video=$(find "$work/demo" -ipath '*/marlquist/borrin.avi' | head -n 1)
size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$video")
clip_ms=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$video" | awk '{ printf "%.1f", $1 * 1000 }')

# The probe kills each menu (SIGKILL) once it has measured it, so no menu
# releases its mount, which the next start would reuse: it is unmounted
# after each start, and every start mounts afresh.
unmount_images() {
  while read -r _ _ _ _ point _; do
    fusermount -u -z "$(printf '%b' "$point")" 2>/dev/null || true
  done < <(awk -v work="$work/" '{ for (i = 7; $i != "-"; i++); if (index($(i + 2), work) == 1) print }' /proc/self/mountinfo)
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
kinds=(folder iso bincue)
for ((round = 0; round < runs; round++)); do
  for kind in "${kinds[@]}"; do
    case $kind in
      folder) target=(--dir "$work/demo") ;;
      iso) target=(--dir "$work" --arg "$work/demo.iso") ;;
      bincue) target=(--dir "$work" --arg "$work/demo.cue") ;;
    esac
    "$probe" opening --menu --program "$build/discmenu" "${target[@]}" --size "$size" --clip-ms "$clip_ms" \
      --env DISCMENU_DEMO_EXIT=1 --env "PATH=$work/bin:$PATH" >>"$work/image-$kind.txt" ||
      echo "run-image-bench: discmenu on the $kind failed" >&2
    unmount_images
    sleep 0.5
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

folder=$(bench_median "$work/image-folder.txt" window)
echo
echo "| demo disc as | exec -> video window (ms) | than the folder (ms) | goal | exec -> end - clip (ms) |"
echo "|---|---:|---:|---|---:|"
for kind in "${kinds[@]}"; do
  window=$(bench_median "$work/image-$kind.txt" window)
  case $kind in
    folder) name=folder goal="" ;;
    iso) name=ISO goal=50 ;;
    bincue) name=BIN/CUE goal=100 ;;
  esac
  if [[ -z $goal ]]; then
    more="" verdict=""
  else
    more=$(awk -v a="$window" -v b="$folder" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%+.1f", a - b }')
    verdict="<= $goal: $(awk -v m="$more" -v g="$goal" 'BEGIN { print (m != "-" && m + 0 <= g) ? "met" : "not met" }')"
  fi
  echo "| $name | $window | $more | $verdict | $(bench_median "$work/image-$kind.txt" end_after_clip) |"
done
echo "medians of $runs runs each"
