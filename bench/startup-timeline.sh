#!/usr/bin/env bash
# Where start-up goes: the menu started on the demo disc under strace, which
# stamps the system calls that mark each stage (the file or socket they
# open), on the thread that makes them. Prints, for each stage, the median
# time after exec over RUNS starts and the thread: "main" or "other" (the
# preparing thread and GStreamer's streaming threads). Tracing slows each
# stamped call a little, so the times run somewhat late; the order and the
# gaps are what it is for. When the X windows come up is measured without
# tracing by run-startup-bench.sh.
#
# Usage: bench/startup-timeline.sh [BUILD_DIR] [RUNS] [OTHER_DISCMENU]
#   OTHER_DISCMENU  an earlier build of the menu, traced in the same rounds
# Runs in a private desktop of its own (tools/with-desktop).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
runs=${2:-5}
other=${3:+$(realpath -m "$3")}

source "$here/bench-session.sh"
bench_in_private_desktop "$0" "$build" "$runs" ${other:+"$other"}
command -v strace >/dev/null || { echo "startup-timeline: strace is missing" >&2; exit 1; }

bench_begin discmenu-timeline
"$source_tree/tools/demodisc/make-demo-disc" --disc "$work/disc" --bin "$work/bin" \
  --program "$build/tools/demodisc/discmenu-demo-program" >/dev/null

# One traced start, until Form1 (96 x 246) is on screen; the trace to $2.
trace_one() {
  local program=$1 out=$2 tracer
  (cd "$work/disc" && exec env DISCMENU_DEMO_EXIT=1 strace -f -ttt --seccomp-bpf \
    -e trace=execve,openat,connect -o "$out" "$program" >/dev/null 2>&1) &
  tracer=$!
  for _ in $(seq 600); do
    sleep 0.05
    xwininfo -root -tree 2>/dev/null | grep -q ' 96x246+0+0 ' && break
  done
  sleep 0.2
  pkill -KILL -P "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
} 2>/dev/null

# The stages of one trace: "stage milliseconds thread" lines, each stage once.
stages_of() {
  awk '
    function stamp(stage) {
      if (!(stage in seen)) { seen[stage] = 1; printf "%s %.1f %s\n", stage, ($2 - t0) * 1000, ($1 == main ? "main" : "other") }
    }
    !t0 && /execve\(/ { t0 = $2; main = $1; next }
    !t0 { next }
    /connect\(.*X11-unix/ { stamp(x++ ? "3:toolkit_connects_to_X" : "1:main_begins_(display_check)") }
    /openat\(.*libqxcb/ { stamp("2:toolkit_platform_plugin_loaded") }
    /openat\(.*gstreamer-1\.0\/registry/ { stamp("4:GStreamer_registry_read") }
    tolower($0) ~ /openat\(.*borrin\.avi/ && !/ENOENT/ { stamp("5:opening_video_file_opened") }
    /connect\(.*pulse\/native/ { stamp("6:sound_server_connected") }
    /openat\(.*libavcodec/ { stamp("7:video_decoder_library_loaded") }
    /openat\(.*libgstximagesink/ { stamp("8:video_sink_loaded") }
    tolower($0) ~ /openat\(.*marlquist\/1\.wav/ { stamp("9:greeting_opened_(video_closed)") }
  ' "$1"
}

programs=("$build/discmenu")
[[ -n $other ]] && programs+=("$other")
for ((round = 0; round < runs; round++)); do
  for i in "${!programs[@]}"; do
    trace_one "${programs[$i]}" "$work/trace-$i-$round"
    stages_of "$work/trace-$i-$round" >>"$work/stages-$i"
    sleep 0.5
  done
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs traced starts, ms after exec"
for i in "${!programs[@]}"; do
  echo
  echo "${programs[$i]}"
  sort -t' ' -k1,1 -k2,2n "$work/stages-$i" | awk '
    { v[$1] = v[$1] " " $2; n[$1]++; thread[$1] = $3 }
    END {
      for (stage in n) {
        split(substr(v[stage], 2), a, " ")
        m = (n[stage] % 2) ? a[(n[stage] + 1) / 2] : (a[n[stage] / 2] + a[n[stage] / 2 + 1]) / 2
        name = stage; sub(/^[0-9]+:/, "", name); gsub(/_/, " ", name)
        printf "%s %9.1f  %-6s %s\n", substr(stage, 1, 1), m, thread[stage], name
      }
    }' | sort -k1,1n | cut -d' ' -f2-
done
