#!/usr/bin/env bash
# Runs the whole-program benchmarks on this machine and prints one table:
#   1. start-up: exec to Form1 mapped, less the opening video, against the
#      floor (a minimal Qt 6 program that maps one window);
#   2. waited clip: how long after the clip's end the call returns, against
#      paplay, gst-play-1.0 and ffplay (bench/media's script, whose own
#      table is printed after this one);
#   3. click to start: from the release of the button on an audio menu
#      entry to the exec of the program it starts;
#   4. peak memory with all four windows created, against the floor plus
#      the decoded pictures.
# Figures, not tests: nothing here passes or fails but the run itself.
#
# Usage: bench/run-benchmarks.sh [BUILD_DIR]     (default: build/ in the source tree)
# It runs in a private desktop of its own (tools/with-desktop), so that no
# other window or sound stream disturbs it. About two minutes.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")

if [[ -z ${DISCMENU_BENCH_DESKTOP:-} ]]; then
  exec env DISCMENU_BENCH_DESKTOP=1 "$source_tree/tools/with-desktop" "$0" "$build"
fi

runs_startup=7
runs_click=25

fail() {
  echo "run-benchmarks: $*" >&2
  exit 1
}
for program in discmenu bench/discmenu-floor bench/discmenu-bench bench/bench-exec-stamp \
  tools/demodisc/discmenu-demo-program bench/media/discmenu-media-bench; do
  [[ -x $build/$program ]] || fail "$build/$program: not built (cmake --build $build)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/discmenu-bench.XXXXXX")
keeper=""
cleanup() {
  if [[ -n $keeper ]]; then kill "$keeper" 2>/dev/null || true; wait "$keeper" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
probe=$build/bench/discmenu-bench

# A silent stream keeps the test desktop's null sink running in short
# blocks, as a desktop's sink runs while anything plays: from idle, or kept
# awake only by a recorder on its monitor (as bench/media does), it starts
# a new stream of the demo disc's 22050 Hz sound up to 1.5 s late, which
# would swamp the start-up figure. The tests do the same (SilentStream.h).
pacat --latency-msec=20 --raw /dev/zero >/dev/null 2>&1 &
keeper=$!
sleep 0.5

# Two discs: the demo disc, whose programs record nothing and exit at once,
# and the same disc with the stamping program in place of every program.
make_disc() {
  "$source_tree/tools/demodisc/make-demo-disc" --disc "$work/$1" --bin "$work/$1-bin" --program "$2" >/dev/null
}
make_disc disc "$build/tools/demodisc/discmenu-demo-program"
make_disc stamp-disc "$build/bench/bench-exec-stamp"
menu_env=(--env "PATH=$work/disc-bin:$PATH" --env DISCMENU_DEMO_EXIT=1)

# "name value" lines of discmenu-bench, as one value.
figure() {
  awk -v name="$1" '$1 == name { print $2 }'
}

video_s=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$(find "$work/disc" -iname borrin.avi)")

floor_startup=$("$probe" startup --program "$build/bench/discmenu-floor" --dir "$work" --runs $runs_startup)
menu_startup=$("$probe" startup --program "$build/discmenu" --dir "$work/disc" --runs $runs_startup "${menu_env[@]}")
click=$("$probe" click --program "$build/discmenu" --dir "$work/stamp-disc" --stamps "$work/stamps" \
  --runs $runs_click --env "PATH=$work/stamp-disc-bin:$PATH")
media=$("$here/media/run-media-bench.sh" "$build" 10)
floor_memory=$("$probe" memory --program "$build/bench/discmenu-floor" --dir "$work")
menu_memory=$("$probe" memory --program "$build/discmenu" --dir "$work/disc" --categories "${menu_env[@]}")

# The decoded pictures: 4 bytes a pixel for every image of every picture the
# menu embeds (each size of an icon counted).
pictures_bytes=0
while read -r file; do
  while read -r width height; do
    pictures_bytes=$((pictures_bytes + width * height * 4))
  done < <(identify -format '%w %h\n' "$source_tree/art/$file")
done < <(awk '$2 ~ /\.(bmp|ico)$/ { print $2 }' "$source_tree/art/ArtList.cmake")

floor_ms=$(figure startup <<<"$floor_startup")
menu_ms=$(awk -v t="$(figure startup <<<"$menu_startup")" -v v="$video_s" 'BEGIN { printf "%.1f", t - v * 1000 }')
click_ms=$(figure click_to_start <<<"$click")
floor_kib=$(figure peak_kib <<<"$floor_memory")
menu_kib=$(figure peak_kib <<<"$menu_memory")
pictures_kib=$((pictures_bytes / 1024))

row() { printf '| %-38s | %9s | %-44s | %6s | %-24s | %-3s |\n' "$@"; }
judge() { awk "BEGIN { print ($1) ? \"yes\" : \"no\" }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo
row "measure" "discmenu" "reference" "ratio" "target" "met"
row "---" "---:" "---" "---:" "---" "---"
row "start-up, exec to Form1 mapped, ms" "$menu_ms" "floor $floor_ms; video of $(awk -v v="$video_s" 'BEGIN { printf "%.1f", v }') s taken off" \
  "$(ratio "$menu_ms" "$floor_ms")" "<= floor + 100 ms" "$(judge "$menu_ms <= $floor_ms + 100")"
# bench/media's table: a label of 44 characters, then median, ratio, min, max.
media_ms() {
  awk -v label="$1" 'substr($0, 1, length(label)) == label && substr($0, length(label) + 1, 1) == " " {
    split(substr($0, 45), f, " "); print f[1] }' <<<"$media"
}
late() { awk -v t="$1" -v len=1000 'BEGIN { printf "%.1f", t - len }'; }
menu_late=$(late "$(media_ms 'discmenu series, PulseAudio')")
paplay_late=$(late "$(media_ms paplay)")
gst_late=$(late "$(media_ms gst-play-1.0)")
ffplay_late=$(late "$(media_ms 'ffplay -nodisp -autoexit')")
best_peer=$(printf '%s\n' "$paplay_late" "$gst_late" "$ffplay_late" | sort -n | head -1)
row "waited 1 s clip, return after end, ms" "$menu_late" "paplay $paplay_late, gst-play $gst_late, ffplay $ffplay_late" \
  "$(ratio "$menu_late" "$best_peer")" "ahead of every peer" "$(judge "$menu_late < $best_peer")"
row "click to start, median ms" "$click_ms" "min $(figure click_to_start.min <<<"$click"), max $(figure click_to_start.max <<<"$click")" \
  "-" "< 10 ms" "$(judge "$click_ms < 10")"
row "peak resident, 4 windows, KiB" "$menu_kib" "floor $floor_kib + pictures $pictures_kib" \
  "$(ratio "$menu_kib" "$floor_kib")" "< 1.5 x floor + pictures" "$(judge "$menu_kib < 1.5 * $floor_kib + $pictures_kib")"
echo
echo "start-up, fastest run: discmenu $(awk -v t="$(figure startup.min <<<"$menu_startup")" -v v="$video_s" \
  'BEGIN { printf "%.1f", t - v * 1000 }') ms, floor $(figure startup.min <<<"$floor_startup") ms"
echo "resident at the end, KiB: discmenu $(figure anonymous_kib <<<"$menu_memory") own + $(figure file_kib <<<"$menu_memory") in files" \
  "(shared libraries); floor $(figure anonymous_kib <<<"$floor_memory") + $(figure file_kib <<<"$floor_memory")"
echo "waited clip: the whole series Open, play, close of the menu's control, against each player's whole run"
echo "runs: start-up $runs_startup each (median), click $runs_click (median), waited clip 10 each (median,"
echo "bench/media/run-media-bench.sh); memory VmHWM once each"
echo
echo "bench/media's own table:"
echo "$media"
