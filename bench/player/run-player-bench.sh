#!/usr/bin/env bash
# discmenu-player beside gst-play-1.0 on the same clips, side by side in one
# run (A B A B ...): from the exec to the first picture on screen (the
# probe looks at the X server until the window titled with the clip's name,
# or "gst-play-1.0", shows the test picture), and the proportional set
# size (PSS) a second after that, while the clip plays; then seeks of the
# player, paused, from the call to the picture drawn (in process). The
# clips are made at run time: ten seconds of ffmpeg's test picture at
# 176x144 and 15 frames a second with a tone, as Cinepak with IMA4,
# Sorenson Video 1 with mu-law and with IMA4 (the player's own decoders),
# and Motion JPEG with PCM (GStreamer's own JPEG decoder, as gst-play's).
# gst-play-1.0 draws with ximagesink, as bench/RESULTS.md explains.
# Figures, not tests.
#
# Usage: bench/player/run-player-bench.sh [BUILD_DIR] [RUNS]
# Builds the targets it needs in BUILD_DIR. Runs in a private desktop of
# its own (tools/with-desktop) unless it is already in one.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
runs=${2:-9}

source "$source_tree/bench/bench-session.sh"
bench_in_private_desktop "$0" "$@"

cmake --build "$build" -j2 --target discmenu-player discmenu-player-bench >/dev/null
player=$build/discmenu-player
probe=$build/bench/player/discmenu-player-bench
bench_begin player-bench

clips=(cinepak svq1 svq1-ima4 mjpeg)
declare -A made=([cinepak]="-c:v cinepak -c:a adpcm_ima_qt" [svq1]="-c:v svq1 -pix_fmt yuv410p -c:a pcm_mulaw"
  [svq1-ima4]="-c:v svq1 -pix_fmt yuv410p -c:a adpcm_ima_qt" [mjpeg]="-c:v mjpeg -q:v 5 -c:a pcm_s16be")
declare -A label=([cinepak]="Cinepak + IMA4" [svq1]="Sorenson 1 + mu-law" [svq1-ima4]="Sorenson 1 + IMA4 (the demo disc's)"
  [mjpeg]="Motion JPEG + PCM (GStreamer's JPEG decoder)")
for clip in "${clips[@]}"; do
  # shellcheck disable=SC2086
  ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=176x144:rate=15:duration=10 \
    -f lavfi -i sine=frequency=440:sample_rate=22050:duration=10 ${made[$clip]} -ac 1 "$work/$clip.mov"
done

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'
}
spread() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%s to %s\n", v[1], v[NR] }'
}
figure() { awk -v name="$1" '$1 == name { print $2 }' "$2"; }

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start; $runs runs each, medians; clips 10 s, 176x144"
echo
echo "| clip | figure | discmenu-player | gst-play-1.0 | ratio | target | met |"
echo "| --- | --- | ---: | ---: | ---: | --- | --- |"
for clip in "${clips[@]}"; do
  : >"$work/ours.$clip" && : >"$work/theirs.$clip"
  for ((run = 0; run < runs; run++)); do
    "$probe" start "$clip.mov" "$player" "$work/$clip.mov" >>"$work/ours.$clip" || echo "run $run: no picture (discmenu-player)" >&2
    "$probe" start gst-play-1.0 /usr/bin/gst-play-1.0 --no-interactive --videosink=ximagesink "$work/$clip.mov" \
      >>"$work/theirs.$clip" || echo "run $run: no picture (gst-play-1.0)" >&2
  done
  for name in first_frame pss_kib; do
    ours=$(figure $name "$work/ours.$clip" | median)
    theirs=$(figure $name "$work/theirs.$clip" | median)
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
    if [[ $name == first_frame ]]; then
      what="exec -> first picture, ms"
      target="<= 0.75"
      met=$(awk -v r="$ratio" 'BEGIN { print (r <= 0.75) ? "yes" : "no" }')
    else
      what="PSS while playing, KiB"
      target="<= 1.00"
      met=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.0) ? "yes" : "no" }')
    fi
    echo "| ${label[$clip]} | $what | $ours | $theirs | $ratio | $target | $met |"
  done
  "$probe" seek "$work/$clip.mov" 20 >"$work/seek.$clip" 2>/dev/null || echo "seeks failed ($clip)" >&2
  seeks=$(awk '$1 ~ /^seek\./ { print $2 }' "$work/seek.$clip")
  worst=$(spread <<<"$seeks")
  echo "| ${label[$clip]} | seek -> picture drawn, ms (20 seeks; $worst) | $(median <<<"$seeks") | - | - | <= 50 ms | $(awk -v m="$(sort -n <<<"$seeks" | tail -1)" 'BEGIN { print (m <= 50) ? "yes" : "no" }') |"
done
