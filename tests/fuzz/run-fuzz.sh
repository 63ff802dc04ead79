#!/usr/bin/env bash
# Builds the fuzzers (command lines and path translation; the WinHelp
# reader) with clang, ASan and UBSan, and runs them for a bounded time, the
# two sharing FUZZ_SECONDS equally. Exits non-zero when a fuzzer finds a
# crash, a sanitizer error, a path outside the drive's root, or a help file
# whose reading allocates out of proportion to it.
#   run-fuzz.sh [build|run]   only build the fuzzers, or only run those built
#   FUZZ_SECONDS    how long to fuzz in all (default 60)
#   FUZZ_BUILD_DIR  where to build (default build-fuzz in the source tree)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
what=${1:-all}
case $what in build|run|all) ;; *) echo "usage: run-fuzz.sh [build|run]" >&2; exit 2;; esac

command -v clang++ >/dev/null || { echo "run-fuzz.sh: clang++ is not installed" >&2; exit 1; }

if [ "$what" != run ]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCMENU_FUZZ=ON -DDISCMENU_SANITIZE=ON >/dev/null
  cmake --build "$build_dir" --target commandline_fuzz helpfile_fuzz -j "$(nproc)"
fi
[ "$what" != build ] || exit 0
each=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))

# The seeds stay as they are; what the fuzzer learns goes to a scratch
# corpus. A failing input is kept in the build folder and named on exit.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$work/corpus" "$work/help-corpus" "$artifacts"
cd "$work"
"$build_dir/tests/fuzz/commandline_fuzz" -max_total_time="$each" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$work/corpus" "$here/corpus"
# A help file's reading may hold a few times the file in memory; 256 MB for
# inputs of at most 64 KB is far past that.
"$build_dir/tests/fuzz/helpfile_fuzz" -max_total_time="$each" -timeout=10 \
  -rss_limit_mb=2048 -malloc_limit_mb=256 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work/help-corpus" "$here/help-corpus"
