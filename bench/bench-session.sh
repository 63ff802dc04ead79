# Shared by the benchmark scripts, which source it after setting
# source_tree: the private desktop, a scratch folder, and the sound server's
# sink kept awake. Both go when the script ends.

# Runs the calling script again inside a private desktop of its own
# (tools/with-desktop), so that no other window or sound stream disturbs
# it, unless it already runs in one. Call with "$0" and its arguments.
bench_in_private_desktop() {
  if [[ -z ${DISCMENU_BENCH_DESKTOP:-} ]]; then
    exec env DISCMENU_BENCH_DESKTOP=1 "$source_tree/tools/with-desktop" "$@"
  fi
}

# Makes the scratch folder $work (named after $1) and starts a silent
# stream that keeps the test desktop's null sink running in short blocks,
# as a desktop's sink runs while anything plays: from idle, or kept awake
# only by a recorder on its monitor (as bench/media does), it starts a new
# stream of the demo disc's 22050 Hz sound up to 1.5 s late, which would
# swamp the start-up figures. The tests do the same (SilentStream.h).
bench_begin() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  pacat --latency-msec=20 --raw /dev/zero >/dev/null 2>&1 &
  bench_keeper=$!
  trap bench_end EXIT
  sleep 0.5
}

bench_end() {
  kill "$bench_keeper" 2>/dev/null || true
  wait "$bench_keeper" 2>/dev/null || true
  rm -rf "$work"
}
