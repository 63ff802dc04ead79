#!/usr/bin/env bash
# From a click on a category button of the menu to the first sample of the
# category sound at the sound server, by the sound's format, beside the
# players a user would start on the same file. The discs: the demo disc
# with its category sound ("\marlquist\fenwo.WAV", the same for all three
# category buttons) re-encoded with ffmpeg in each format the disc's clips
# come in; the greeting stays the demo disc's 16-bit PCM, so no click finds
# its format's decoder already used by an earlier clip.
#
#   menu     one run of the menu per disc and round: Form1 up, the greeting
#            heard and ended, then CLICKS clicks on the audio category button,
#            each from the button's release to the first fragment of sound
#            on the null sink's monitor; after each, the audio menu that the
#            click shows is hidden again by one of its entries (a demo
#            program that exits at once)
#   players  paplay FILE, gst-play-1.0 --no-interactive FILE and ffplay
#            -nodisp -autoexit FILE: from just before the exec to the first
#            fragment of sound, once per round
# The sound is recorded from discmenu_null.monitor in 5 ms fragments
# (bench/probe/SoundMonitor.h); the lag of that recording, measured first,
# is printed with the table. "lead-in" is the file's own silence before its
# first sample at the same threshold (ffmpeg's decoding), part of every
# program's figure alike.
# Figures, not tests: nothing here passes or fails but the run itself.
#
# Usage: bench/run-click-sound-bench.sh [BUILD_DIR] [ROUNDS] [CLICKS] [OTHER_DISCMENU]
#   ROUNDS          menu runs (and runs of each player) per format, default 3
#   CLICKS          clicks per menu run, default 10
#   OTHER_DISCMENU  another build of the menu (an earlier version), run in
#                   the same rounds; its figures follow the table
# FORMATS may name some of "pcm8 pcm16 ima ms mp3" (default all five).
# Runs in a private desktop of its own (tools/with-desktop) unless it is
# already in one (DISCMENU_BENCH_DESKTOP set). About 40 s per format and round,
# a minute with OTHER_DISCMENU.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
rounds=${2:-3}
clicks=${3:-10}
other=${4:+$(realpath -m "$4")}

source "$here/bench-session.sh"
bench_in_private_desktop "$0" "$build" "$rounds" "$clicks" ${other:+"$other"}

fail() {
  echo "run-click-sound-bench: $*" >&2
  exit 1
}
for program in discmenu bench/discmenu-bench tools/demodisc/discmenu-demo-program; do
  [[ -x $build/$program ]] || fail "$build/$program: not built (cmake --build $build)"
done
[[ -z $other || -x $other ]] || fail "$other: no such program"
for tool in paplay gst-play-1.0 ffplay ffmpeg pacat od; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

bench_begin discmenu-click-sound-bench
probe=$build/bench/discmenu-bench

"$source_tree/tools/demodisc/make-demo-disc" --disc "$work/demo" --bin "$work/bin" \
  --program "$build/tools/demodisc/discmenu-demo-program" >/dev/null
sound_of() { find "$1" -ipath '*/marlquist/fenwo.wav' | head -n 1; }

formats=(${FORMATS:-pcm8 pcm16 ima ms mp3})
for format in "${formats[@]}"; do
  bench_disc_with_clip_as "$work/demo" "$work/$format" '*/marlquist/fenwo.wav' "$format" ||
    fail "FORMATS: no format $format (pcm8 pcm16 ima ms mp3)"
done

# The file's silence before its first sample of sound, at the recording's
# threshold and rate, in ms.
lead_in() {
  ffmpeg -nostdin -v error -i "$1" -f s16le -ac 1 -ar 44100 - | od -An -v -td2 -w2 |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v >= 64) { printf "%.1f\n", (NR - 1) / 44.1; found = 1; exit } }
         END { if (!found) print "-" }'
}

players=(paplay gst-play-1.0 ffplay)
# One start of player $1 on the file $2; its "name value" lines.
player_once() {
  local player=$1 file=$2
  case $player in
    paplay) "$probe" start-sound --program "$(command -v paplay)" --dir "$work" --arg "$file" ;;
    gst-play-1.0) "$probe" start-sound --program "$(command -v gst-play-1.0)" --dir "$work" \
      --arg --no-interactive --arg "$file" ;;
    ffplay) "$probe" start-sound --program "$(command -v ffplay)" --dir "$work" \
      --arg -nodisp --arg -autoexit --arg -loglevel --arg error --arg "$file" ;;
  esac
}

# Median, min and max of the numbers on standard input, or "-".
stats() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "- - -"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f %.1f\n", m, v[1], v[NR] }'
}
values() { awk -v f="$1" '$1 == f { print $2 }' "$2"; }
later_values() { awk '$1 ~ /^click\./ && $1 != "click.1" { print $2 }' "$1"; }

lag=$("$probe" monitor-lag --runs 10)
rows=()
other_rows=()
greetings=()
for format in "${formats[@]}"; do
  load_start=$(cut -d' ' -f1 /proc/loadavg)
  sound=$(sound_of "$work/$format")
  for ((round = 0; round < rounds; round++)); do
    "$probe" click-sound --program "$build/discmenu" --dir "$work/$format" --runs "$clicks" \
      --env DISCMENU_DEMO_EXIT=1 --env "PATH=$work/bin:$PATH" >>"$work/$format-menu.txt" ||
      echo "run-click-sound-bench: the menu failed on $format" >&2
    if [[ -n $other ]]; then
      "$probe" click-sound --program "$other" --dir "$work/$format" --runs "$clicks" \
        --env DISCMENU_DEMO_EXIT=1 --env "PATH=$work/bin:$PATH" >>"$work/$format-other.txt" ||
        echo "run-click-sound-bench: the other menu failed on $format" >&2
    fi
    for player in "${players[@]}"; do
      # A player that cannot play the format says so and leaves its figure out.
      player_once "$player" "$sound" >>"$work/$format-$player.txt" 2>>"$work/$format-$player.err" ||
        echo "run-click-sound-bench: $player could not play the $format sound: $(tail -n 1 "$work/$format-$player.err")" >&2
    done
  done
  read -r first first_min first_max < <(values first_click "$work/$format-menu.txt" | stats)
  read -r later later_min later_max < <(later_values "$work/$format-menu.txt" | stats)
  read -r greeting _ _ < <(values greeting_heard_after_form1 "$work/$format-menu.txt" | stats)
  if [[ -n $other ]]; then
    read -r o_first o_first_min o_first_max < <(values first_click "$work/$format-other.txt" | stats)
    read -r o_later o_later_min o_later_max < <(later_values "$work/$format-other.txt" | stats)
    other_rows+=("$(printf '| %-9s | %5s (%s to %s) | %5s (%s to %s) |' "$format" "$o_first" "$o_first_min" \
      "$o_first_max" "$o_later" "$o_later_min" "$o_later_max")")
  fi
  figures=()
  for player in "${players[@]}"; do
    read -r median _ _ < <(values first_sample "$work/$format-$player.txt" | stats)
    figures+=("$median")
  done
  rows+=("$(printf '| %-9s | %5s (%s to %s) | %5s (%s to %s) | %7s | %12s | %7s | %7s | %s to %s |' \
    "$format" "$first" "$first_min" "$first_max" "$later" "$later_min" "$later_max" \
    "${figures[0]}" "${figures[1]}" "${figures[2]}" "$(lead_in "$sound")" "$load_start" "$(cut -d' ' -f1 /proc/loadavg)")")
  greetings+=("$format $greeting")
done

echo
echo "Click -> first sample of the category sound at the sound server, ms; $rounds menu runs of $clicks clicks"
echo "per format, $rounds runs of each player; menu: median (min to max) over the runs' first clicks,"
echo "and over all their later clicks; players: median from exec"
echo "| format    | click 1 | clicks 2 to $clicks | paplay | gst-play-1.0 | ffplay | lead-in | load average |"
echo "| ---       | ---: | ---: | ---: | ---: | ---: | ---: | --- |"
printf '%s\n' "${rows[@]}"
echo "recording lag (a running stream's write, less the server's latency, to the fragment that holds it):"
echo "$(awk '$1 == "monitor_lag" { print $2 }' <<<"$lag") ms median (min $(awk '$1 == "monitor_lag.min" { print $2 }' <<<"$lag"), max $(awk '$1 == "monitor_lag.max" { print $2 }' <<<"$lag"))"
if [[ -n $other ]]; then
  echo
  echo "$other, in the same rounds:"
  echo "| format    | click 1 | clicks 2 to $clicks |"
  echo "| ---       | ---: | ---: |"
  printf '%s\n' "${other_rows[@]}"
fi
echo "the greeting first heard after Form1 was seen (median ms, by disc): ${greetings[*]}"
