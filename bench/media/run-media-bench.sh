#!/usr/bin/env bash
# How long a waited one-second clip holds its caller: the menu's control on
# the clock-paced test outputs and on a PulseAudio null sink, against peer
# players playing the same file to its end on the same sink. Prints one
# table; figures are medians over RUNS, and ratios to the clip's length.
#
# Usage: bench/media/run-media-bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a configured and built tree (default: build)
# Uses the PulseAudio server that PULSE_SERVER names, with its sink
# discmenu_null; without PULSE_SERVER it starts a private one and stops it.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-10}
sink=discmenu_null
probe=""
for candidate in "$build/bench/media/discmenu-media-bench"; do
  if [[ -x $candidate ]]; then probe=$candidate; break; fi
done
if [[ -z $probe ]]; then
  echo "run-media-bench: no discmenu-media-bench in $build (build the tree first)" >&2
  exit 1
fi
for tool in ffmpeg paplay parec pactl gst-play-1.0 ffplay; do
  command -v "$tool" >/dev/null || { echo "run-media-bench: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
pulse_pid=""
monitor_pid=""
cleanup() {
  if [[ -n $monitor_pid ]]; then kill "$monitor_pid" 2>/dev/null || true; wait "$monitor_pid" 2>/dev/null || true; fi
  if [[ -n $pulse_pid ]]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -z ${PULSE_SERVER:-} ]]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=$sink" --load="module-native-protocol-unix" \
    >"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
fi
pactl set-default-sink "$sink" >/dev/null 2>&1 || true
# A recorder on the sink's monitor, asking for 10 ms, keeps the null sink
# running at a sound card's pace, as a desktop's sink is while anything
# plays. Left alone it runs with seconds of latency and wakes late from
# idle, by up to a second and at random, which would swamp every figure.
parec -d "$sink.monitor" --raw --latency-msec=10 >/dev/null 2>&1 &
monitor_pid=$!
sleep 0.5

clip=bench.WAV
ffmpeg -nostdin -v error -y -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=1" \
  -ac 2 -c:a pcm_s16le -fflags +bitexact -map_metadata -1 "$work/$clip"
length_ms=1000

now_ns() { date +%s%N; }

# Runs a peer RUNS times; prints the wall time of each run in ms.
peer() {
  local i start
  for ((i = 0; i < runs; i++)); do
    start=$(now_ns)
    "$@" >/dev/null 2>&1
    awk -v ns=$(($(now_ns) - start)) 'BEGIN { printf "%.2f\n", ns / 1e6 }'
  done
}

# Median, min and max of a column of numbers.
stats() { sort -n | awk '{ v[NR] = $1 } END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%s %s %s\n", m, v[1], v[NR] }'; }

row() {
  local label=$1 median min max
  read -r median min max
  awk -v l="$label" -v m="$median" -v a="$min" -v b="$max" -v len="$length_ms" \
    'BEGIN { printf "%-44s %9.1f %7.3f %9.1f %9.1f\n", l, m, m / len, a, b }'
}

"$probe" "$work" "$clip" "$runs" counting >"$work/counting.txt"
"$probe" "$work" "$clip" "$runs" desktop "$sink" >"$work/desktop.txt"
peer paplay -d "$sink" "$work/$clip" >"$work/paplay.txt"
peer gst-play-1.0 --quiet --audiosink="pulsesink device=$sink" "$work/$clip" >"$work/gst-play.txt"
SDL_AUDIODRIVER=pulseaudio peer ffplay -nodisp -autoexit -loglevel quiet "$work/$clip" >"$work/ffplay.txt"

echo "Waited 1 s clip (16-bit PCM, 44100 Hz, stereo), $runs runs each; PulseAudio sink $sink"
printf "%-44s %9s %7s %9s %9s\n" "what holds the caller" "median ms" "ratio" "min ms" "max ms"
cut -d' ' -f1 "$work/counting.txt" | stats | row "discmenu series, clock-paced test sink"
cut -d' ' -f2 "$work/counting.txt" | stats | row "discmenu \"play\", clock-paced test sink"
cut -d' ' -f1 "$work/desktop.txt" | stats | row "discmenu series, PulseAudio"
cut -d' ' -f2 "$work/desktop.txt" | stats | row "discmenu \"play\", PulseAudio"
stats <"$work/paplay.txt" | row "paplay"
stats <"$work/gst-play.txt" | row "gst-play-1.0"
stats <"$work/ffplay.txt" | row "ffplay -nodisp -autoexit"

# What the media tests no longer time: a background clip's series returns
# while the clip plays, and a failing "Open" ends the series at its failure.
"$probe" "$work" "$clip" "$runs" counting-background >"$work/background.txt"
"$probe" "$work" "$clip" "$runs" desktop-background "$sink" >"$work/desktop-background.txt"
"$probe" "$work" missing.WAV "$runs" counting-failing 2>/dev/null >"$work/failing.txt"
cut -d' ' -f1 "$work/background.txt" | stats | row "discmenu background series, clock-paced sink"
cut -d' ' -f1 "$work/desktop-background.txt" | stats | row "discmenu background series, PulseAudio"
cut -d' ' -f1 "$work/failing.txt" | stats | row "discmenu series failing at Open (no file)"

# What every "Open" of a sound pays before decoding: finding the sound
# server, its handshake, and opening pulsesink (its own connection).
"$(dirname "$probe")/discmenu-sound-output-bench" "$runs" | cut -d' ' -f1 | stats | {
  read -r median min max
  echo "Choosing and opening the sound output of a clip: median $median ms (min $min, max $max), $runs runs"
}
