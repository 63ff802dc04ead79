#!/usr/bin/env bash
# Start-up against the players a user would try on the same video: the menu
# (started in a disc's root, playing its opening video), gst-play-1.0,
# gst-launch-1.0 playbin and ffplay, side by side in one run, in rounds that
# take each program once in turn. Two videos: the demo disc's opening video,
# and a 2 s Cinepak 160x120 AVI with PCM sound made here (on a copy of the
# disc, in the opening video's place). The GStreamer players draw with
# ximagesink, as the menu does: left to choose, playbin tries kmssink after
# xvimagesink on a machine without XVideo, and on a virtual machine without
# a DRM device that try alone costs them about 2 s. Prints one table of
# medians and the ratio of the menu to the best player:
#   exec -> video window   from just before the exec to the first look that
#                          finds a managed, viewable window of the video's size
#   exec -> end - clip     the menu: Form1 mapped; a player: its exit; less
#                          the clip's length
#   closed -> Form1        the menu: from the first look that finds the video
#                          window gone to the one that finds Form1 mapped
#   PSS, private (KiB)     /proc/PID/smaps_rollup midway through the clip
# The menu on a disc image against the disc as a folder is
# bench/run-image-bench.sh's.
# Figures, not tests: nothing here passes or fails but the run itself.
#
# Usage: bench/run-startup-bench.sh [BUILD_DIR] [RUNS] [OTHER_DISCMENU]
#   OTHER_DISCMENU  another build of the menu (an earlier version), measured
#                   in the same rounds as "discmenu (other)"
# With GREETINGS set to some of "pcm8 pcm16 ima ms mp3", the discs are
# instead the demo disc with its greeting in each of those formats (8- and
# 16-bit PCM, IMA and Microsoft ADPCM, MP3 in WAVE); the players play the
# same opening video on each.
# Runs in a private desktop of its own (tools/with-desktop) unless it is
# already in one (DISCMENU_BENCH_DESKTOP set). About a minute at 5 runs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
runs=${2:-5}
other=${3:+$(realpath -m "$3")}

source "$here/bench-session.sh"
bench_in_private_desktop "$0" "$build" "$runs" ${other:+"$other"}

fail() {
  echo "run-startup-bench: $*" >&2
  exit 1
}
for program in discmenu bench/discmenu-bench tools/demodisc/discmenu-demo-program; do
  [[ -x $build/$program ]] || fail "$build/$program: not built (cmake --build $build)"
done
[[ -z $other || -x $other ]] || fail "$other: no such program"
for tool in gst-play-1.0 gst-launch-1.0 ffplay ffmpeg ffprobe pacat; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

bench_begin discmenu-startup-bench
probe=$build/bench/discmenu-bench

"$source_tree/tools/demodisc/make-demo-disc" --disc "$work/demo" --bin "$work/bin" \
  --program "$build/tools/demodisc/discmenu-demo-program" >/dev/null
opening_of() { find "$1" -ipath '*/marlquist/borrin.avi' | head -n 1; }
cp -a "$work/demo" "$work/cinepak"
ffmpeg -nostdin -v error -y -f lavfi -i "testsrc=size=160x120:rate=15:duration=2" \
  -f lavfi -i "sine=frequency=660:sample_rate=22050:duration=2" \
  -c:v cinepak -c:a pcm_s16le -ac 1 -shortest -fflags +bitexact -map_metadata -1 "$(opening_of "$work/cinepak")"

discs=(demo cinepak)
if [[ -n ${GREETINGS:-} ]]; then
  discs=()
  for format in $GREETINGS; do
    bench_disc_with_clip_as "$work/demo" "$work/greeting-$format" '*/marlquist/1.wav' "$format" ||
      fail "GREETINGS: no format $format (pcm8 pcm16 ima ms mp3)"
    discs+=("greeting-$format")
  done
fi

# The programs, in the order each round takes them: name and command.
names=(discmenu)
[[ -n $other ]] && names+=("discmenu (other)")
names+=(gst-play-1.0 "gst-launch-1.0 playbin" ffplay)

# One start of program $1 on the disc $2; its "name value" lines.
start_one() {
  local name=$1 disc=$2 video size clip_ms
  video=$(opening_of "$disc")
  size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$video")
  clip_ms=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$video" | awk '{ printf "%.1f", $1 * 1000 }')
  local common=(--size "$size" --clip-ms "$clip_ms" --env DISCMENU_DEMO_EXIT=1 --env "PATH=$work/bin:$PATH")
  case $name in
    discmenu) "$probe" opening --menu --program "$build/discmenu" --dir "$disc" "${common[@]}" ;;
    "discmenu (other)") "$probe" opening --menu --program "$other" --dir "$disc" "${common[@]}" ;;
    gst-play-1.0) "$probe" opening --program "$(command -v gst-play-1.0)" --dir "$work" "${common[@]}" \
      --arg --no-interactive --arg --videosink=ximagesink --arg "$video" ;;
    "gst-launch-1.0 playbin") "$probe" opening --program "$(command -v gst-launch-1.0)" --dir "$work" \
      "${common[@]}" --arg playbin --arg "uri=file://$video" --arg video-sink=ximagesink ;;
    ffplay) "$probe" opening --program "$(command -v ffplay)" --dir "$work" "${common[@]}" \
      --arg -autoexit --arg -loglevel --arg error --arg "$video" ;;
  esac
}

row() { printf '| %-22s | %-22s | %9s | %9s | %12s | %22s | %9s | %6s |\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }
best() { printf '%s\n' "$@" | awk '$1 != "-"' | sort -n | awk 'NR == 1 { v = $1 } END { print (NR ? v : "-") }'; }

echo
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
row "video" "figure" "discmenu" "other" "gst-play-1.0" "gst-launch-1.0 playbin" "ffplay" "ratio"
row "---" "---" "---:" "---:" "---:" "---:" "---:" "---:"
verdicts=()
for disc in "${discs[@]}"; do
  for ((round = 0; round < runs; round++)); do
    for i in "${!names[@]}"; do
      start_one "${names[$i]}" "$work/$disc" >>"$work/$disc-$i.txt" || echo "run-startup-bench: ${names[$i]} failed" >&2
      sleep 0.5
    done
  done
  case $disc in
    demo) label="demo disc's opening" ;;
    cinepak) label="Cinepak 2 s 160x120" ;;
    *) label="demo, greeting ${disc#greeting-}" ;;
  esac
  for figure in window end_after_clip closed_to_form1 pss_kib private_kib; do
    values=()
    for i in "${!names[@]}"; do values+=("$(bench_median "$work/$disc-$i.txt" "$figure")"); done
    # Columns: discmenu, other (or -), then the three players.
    menu=${values[0]}
    if [[ -n $other ]]; then earlier=${values[1]}; players=("${values[@]:2}"); else earlier="-"; players=("${values[@]:1}"); fi
    reference=$(best "${players[@]}")
    if [[ $figure == *_kib ]]; then reference=${players[0]}; fi
    case $figure in
      window) limit=200 ;;
      end_after_clip) limit=250 ;;
      closed_to_form1) limit=30 ;;
      *) limit="" ;;
    esac
    if [[ -n $limit ]]; then
      verdicts+=("$label, $figure: $menu ms, target <= $limit ms$([[ $reference != - ]] && echo " and ahead of $reference"):
        $(awk -v m="$menu" -v l="$limit" -v r="$reference" 'BEGIN { print (m <= l && (r == "-" || m < r)) ? "met" : "not met" }')")
    fi
    row "$label" "$figure" "$menu" "$earlier" "${players[0]}" "${players[1]}" "${players[2]}" \
      "$(ratio "$menu" "$reference")"
  done
done

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${verdicts[@]}"
echo "medians of $runs runs each; ratio: discmenu to the best of the three players (for PSS and"
echo "private memory, to gst-play-1.0); window, end_after_clip and closed_to_form1 in ms"
