#!/usr/bin/env bash
# Runs the whole-program benchmarks on this machine and prints their tables:
#   1. start-up and memory against gst-play-1.0, gst-launch-1.0 playbin and
#      ffplay on the same videos (run-startup-bench.sh, whose table comes
#      first), then the menu on a disc image against the disc as a folder
#      (run-image-bench.sh);
#   2. waited clip: how long after the clip's end the call returns, against
#      paplay, gst-play-1.0 and ffplay (bench/media's script, whose own
#      table is printed after this one);
#   3. click to start: from the release of the button on an audio menu
#      entry to the exec of the program it starts;
#   4. memory once all four windows have been created: proportional set
#      size (PSS) and private memory.
# Figures, not tests: nothing here passes or fails but the run itself.
#
# Usage: bench/run-benchmarks.sh [BUILD_DIR] [OTHER_DISCMENU]
#   BUILD_DIR       default: build/ in the source tree
#   OTHER_DISCMENU  an earlier build of the menu, started in the same rounds
#                   of the start-up benchmark, for a before-and-after
# It runs in a private desktop of its own (tools/with-desktop), so that no
# other window or sound stream disturbs it. About four minutes.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
other=${2:+$(realpath -m "$2")}

source "$here/bench-session.sh"
bench_in_private_desktop "$0" "$build" ${other:+"$other"}

runs_startup=7
runs_click=25

fail() {
  echo "run-benchmarks: $*" >&2
  exit 1
}
for program in discmenu bench/discmenu-bench bench/bench-exec-stamp \
  tools/demodisc/discmenu-demo-program bench/media/discmenu-media-bench; do
  [[ -x $build/$program ]] || fail "$build/$program: not built (cmake --build $build)"
done

bench_begin discmenu-bench
probe=$build/bench/discmenu-bench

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

"$here/run-startup-bench.sh" "$build" $runs_startup ${other:+"$other"}
"$here/run-image-bench.sh" "$build" $runs_startup

click=$("$probe" click --program "$build/discmenu" --dir "$work/stamp-disc" --stamps "$work/stamps" \
  --runs $runs_click --env "PATH=$work/stamp-disc-bin:$PATH")
media=$("$here/media/run-media-bench.sh" "$build" 10)
menu_memory=$("$probe" memory --program "$build/discmenu" --dir "$work/disc" --categories "${menu_env[@]}")
click_ms=$(figure click_to_start <<<"$click")

row() { printf '| %-38s | %9s | %-44s | %6s | %-24s | %-3s |\n' "$@"; }
judge() { awk "BEGIN { print ($1) ? \"yes\" : \"no\" }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo
row "measure" "discmenu" "reference" "ratio" "target" "met"
row "---" "---:" "---" "---:" "---" "---"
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
echo
echo "memory, 4 windows, greeting stopped, KiB: PSS $(figure pss_kib <<<"$menu_memory"), private $(figure private_kib <<<"$menu_memory")," \
  "peak resident $(figure peak_kib <<<"$menu_memory")"
echo "waited clip: the whole series Open, play, close of the menu's control, against each player's whole run"
echo "runs: click $runs_click (median), waited clip 10 each (median, bench/media/run-media-bench.sh);"
echo "memory once"
echo
echo "bench/media's own table:"
echo "$media"
