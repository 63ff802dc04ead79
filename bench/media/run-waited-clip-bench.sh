#!/usr/bin/env bash
# How long a waited clip holds the menu against its length, by the clip's
# format and rate, beside paplay and gst-play-1.0 playing the same file to
# its end on the same sink, and how much of the clip the sound server
# played (its monitor recorded: "tone" against the tone's length).
#
# Two states of the test desktop's null sink, each in a table of its own:
#   running  a silent 20 ms stream keeps the sink in short blocks, as a
#            desktop's sink runs while anything plays; the monitor is
#            recorded in 5 ms fragments, so the server's side is timed too
#   idle     nothing else plays: the null sink renders up to 2 s ahead when
#            no stream asks for less, and only the stream measured sets its
#            blocks; the monitor is recorded without asking for any
# Figures are medians over RUNS; the first run of each program and state is
# a warm-up and is left out. Figures, not tests: nothing here passes or
# fails but the run itself.
#
# Usage: bench/media/run-waited-clip-bench.sh [BUILD_DIR] [RUNS] [OTHER_BENCH]
#   BUILD_DIR    a built tree (default: build)
#   RUNS         runs of each program per format and state, default 5
#   OTHER_BENCH  discmenu-waited-clip-bench of another build (an earlier
#                version), run in the same rounds: its figures are "before"
# FORMATS may name some of "pcm8_11025 pcm8_8000 pcm16_22050 pcm16_44100
# ima_22050 ms_11025 mulaw_8000 mp3_22050" (default all). Runs in a private
# desktop of its own (tools/with-desktop). About 5 minutes at 5 runs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
runs=${2:-5}
other=${3:+$(realpath -m "$3")}

if [[ -z ${DISCMENU_BENCH_DESKTOP:-} ]]; then
  exec env DISCMENU_BENCH_DESKTOP=1 "$source_tree/tools/with-desktop" "$0" "$build" "$runs" ${other:+"$other"}
fi

fail() {
  echo "run-waited-clip-bench: $*" >&2
  exit 1
}
probe=$build/bench/media/discmenu-waited-clip-bench
[[ -x $probe ]] || fail "$probe: not built (cmake --build $build --target discmenu-waited-clip-bench)"
[[ -z $other || -x $other ]] || fail "$other: no such program"
for tool in ffmpeg pacat paplay gst-play-1.0; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

sink=discmenu_null
work=$(mktemp -d "${TMPDIR:-/tmp}/discmenu-waited-clip-bench.XXXXXX")
keeper=""
cleanup() {
  if [[ -n $keeper ]]; then kill "$keeper" 2>/dev/null || true; wait "$keeper" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# name  rate  channels  seconds  codec: a 1250 Hz tone at an eighth of full scale.
declare -A made
clip() {
  ffmpeg -nostdin -v error -y -f lavfi -i "sine=frequency=1250:sample_rate=$2:duration=$4" \
    -ac "$3" -c:a "$5" -fflags +bitexact -map_metadata -1 "$work/$1.WAV"
  made[$1]=$4
}
all="pcm8_11025 pcm8_8000 pcm16_22050 pcm16_44100 ima_22050 ms_11025 mulaw_8000 mp3_22050"
for format in ${FORMATS:-$all}; do
  case $format in
    pcm8_11025) clip "$format" 11025 1 1.2 pcm_u8 ;;  # the picture menu's click
    pcm8_8000) clip "$format" 8000 1 1.2 pcm_u8 ;;
    pcm16_22050) clip "$format" 22050 2 1.2 pcm_s16le ;;
    pcm16_44100) clip "$format" 44100 2 1.2 pcm_s16le ;;
    ima_22050) clip "$format" 22050 1 2.5 adpcm_ima_wav ;;
    ms_11025) clip "$format" 11025 1 1.2 adpcm_ms ;;
    mulaw_8000) clip "$format" 8000 1 1.2 pcm_mulaw ;;
    mp3_22050) clip "$format" 22050 1 1.2 libmp3lame ;;
    *) fail "FORMATS: no format $format ($all)" ;;
  esac
done

# The clip's length: the samples its file holds (ffmpeg's count), in ms.
length_of() {
  local bytes rate
  bytes=$(ffmpeg -nostdin -v error -i "$1" -f s16le -ac 1 -c:a pcm_s16le - | wc -c)
  rate=$(ffprobe -v error -select_streams a:0 -show_entries stream=sample_rate -of csv=p=0 "$1")
  awk -v b="$bytes" -v r="$rate" 'BEGIN { printf "%.0f\n", b / 2 / r * 1000 }'
}

# The median of figure $1 over the probe's lines on standard input, the
# warm-up (first line) left out; "-" without any.
median() {
  tail -n +2 | awk -v f="$1" '{ for (i = 1; i < NF; i++) if ($i == f) print $(i + 1) }' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) { print "-"; exit }
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.0f\n", m }'
}

# One state: "running" or "idle". Prints its table.
state() {
  local name=$1 idle=() format file length
  [[ $name == idle ]] && idle=(--idle)
  echo
  echo "$name sink: ms held (tone heard, ms), medians of $((runs))"
  printf '| clip | tone | length | menu | menu - length |%s paplay | gst-play-1.0 |\n' "${other:+ before |}"
  printf '| --- | ---: | ---: | ---: | ---: |%s ---: | ---: |\n' "${other:+ ---: |}"
  for format in ${FORMATS:-$all}; do
    file=$format.WAV
    length=$(length_of "$work/$file")
    "$probe" "$work" "$file" $((runs + 1)) "$sink" "${idle[@]}" >"$work/menu.txt"
    [[ -z $other ]] || "$other" "$work" "$file" $((runs + 1)) "$sink" "${idle[@]}" >"$work/other.txt"
    "$probe" "$work" "$file" $((runs + 1)) "$sink" "${idle[@]}" paplay -d "$sink" >"$work/paplay.txt"
    "$probe" "$work" "$file" $((runs + 1)) "$sink" "${idle[@]}" gst-play-1.0 --quiet \
      --audiosink="pulsesink device=$sink" >"$work/gst-play.txt"
    local held
    held=$(median held <"$work/menu.txt")
    printf '| %s | %s | %s | %s (%s) | %s |' "$format" "$(awk -v s="${made[$format]}" 'BEGIN { print s * 1000 }')" \
      "$length" "$held" "$(median tone <"$work/menu.txt")" "$((held - length))"
    [[ -z $other ]] || printf ' %s (%s) |' "$(median held <"$work/other.txt")" "$(median tone <"$work/other.txt")"
    printf ' %s (%s) | %s (%s) |\n' "$(median held <"$work/paplay.txt")" "$(median tone <"$work/paplay.txt")" \
      "$(median held <"$work/gst-play.txt")" "$(median tone <"$work/gst-play.txt")"
  done
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
state idle
pacat --latency-msec=20 --raw /dev/zero >/dev/null 2>&1 &
keeper=$!
sleep 2.5  # the null sink plays out what it rendered ahead before the stream came
state running
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
