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

# Copies the disc folder $1 to $2 with its clip found by the `find -ipath`
# pattern $3 re-encoded as $4, a format the disc's clips come in: pcm8,
# pcm16 (8- and 16-bit PCM), ima, ms (IMA and Microsoft ADPCM) or mp3 (MP3
# in WAVE). Returns 1, copying nothing, for any other format.
bench_disc_with_clip_as() {
  local codec
  case $4 in
    pcm8) codec=(-c:a pcm_u8) ;;
    pcm16) codec=(-c:a pcm_s16le) ;;
    ima) codec=(-c:a adpcm_ima_wav) ;;
    ms) codec=(-c:a adpcm_ms) ;;
    mp3) codec=(-c:a libmp3lame -b:a 64k) ;;
    *) return 1 ;;
  esac
  cp -a "$1" "$2"
  local clip
  clip=$(find "$2" -ipath "$3" | head -n 1)
  ffmpeg -nostdin -v error -y -i "$clip" "${codec[@]}" -fflags +bitexact -map_metadata -1 -f wav "$clip.new"
  mv "$clip.new" "$clip"
}

# The median of the figure $2 over the "name value" lines of the probe in
# the file $1, to one decimal; "-" when it has none.
bench_median() {
  local file=$1 figure=$2
  awk -v f="$figure" '$1 == f { print $2 }' "$file" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f\n", m }'
}
