#!/usr/bin/env bash
# What the first sound of a format costs against the tenth: a category
# click's sound, opened in a fresh process, in each of the disc's sound
# formats (8- and 16-bit PCM, IMA and Microsoft ADPCM, MP3 in WAVE), with
# the sound decoders loaded ahead as the menu loads them before any click
# ("ahead") and without ("cold"). One figure per run: the time the clip
# player's waited series held the caller less the time its "play" did, that
# is "Open" and "close"; on the clock-paced test outputs, so that the sound
# server's own start is left out. Prints the median over PROCESSES fresh
# processes of the first run, and of runs 2 to 10.
# Figures, not tests: nothing here passes or fails but the run itself.
#
# Usage: bench/media/run-first-open-bench.sh [BUILD_DIR] [PROCESSES]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
processes=${2:-5}
bench=$build/bench/media/discmenu-media-bench
[[ -x $bench ]] || { echo "run-first-open-bench: $bench: not built" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "run-first-open-bench: ffmpeg is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A codecs=(
  [pcm8]="-c:a pcm_u8" [pcm16]="-c:a pcm_s16le" [ima]="-c:a adpcm_ima_wav"
  [ms]="-c:a adpcm_ms" [mp3]="-c:a libmp3lame -b:a 64k"
)
formats=(${FORMATS:-pcm8 pcm16 ima ms mp3})
for format in "${formats[@]}"; do
  # shellcheck disable=SC2086  # the codec's options are words
  ffmpeg -nostdin -v error -y -f lavfi -i "sine=frequency=880:sample_rate=22050:duration=0.5" \
    -ac 1 ${codecs[$format]} -fflags +bitexact -map_metadata -1 -f wav "$work/$format.WAV"
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) { print "-"; exit }
  printf "%.1f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '| %-6s | %-5s | %14s | %17s |\n' format mode "first Open, ms" "Open 2 to 10, ms"
printf '| %-6s | %-5s | %14s | %17s |\n' --- --- ---: ---:
for format in "${formats[@]}"; do
  for mode in cold ahead; do
    : >"$work/first" && : >"$work/later"
    for ((p = 0; p < processes; p++)); do
      outputs=counting
      [[ $mode == ahead ]] && outputs=counting-ahead
      "$bench" "$work" "$format.WAV" 10 "$outputs" | awk -v first="$work/first" -v later="$work/later" '
        { cost = $1 - $2; if (NR == 1) print cost >> first; else print cost >> later }'
    done
    printf '| %-6s | %-5s | %14s | %17s |\n' "$format" "$mode" "$(median <"$work/first")" "$(median <"$work/later")"
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
