#!/usr/bin/env bash
# Builds the command-line and path translation fuzzer with clang, ASan and
# UBSan, and runs it for a bounded time. Exits non-zero when the fuzzer
# finds a crash, a sanitizer error or a path outside the drive's root.
#   FUZZ_SECONDS    how long to fuzz (default 60)
#   FUZZ_BUILD_DIR  where to build (default build-fuzz in the source tree)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}
seconds=${FUZZ_SECONDS:-60}

command -v clang++ >/dev/null || { echo "run-fuzz.sh: clang++ is not installed" >&2; exit 1; }

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCMENU_FUZZ=ON -DDISCMENU_SANITIZE=ON >/dev/null
cmake --build "$build_dir" --target commandline_fuzz -j "$(nproc)"

# The seeds stay as they are; what the fuzzer learns goes to a scratch
# corpus. A failing input is kept in the build folder and named on exit.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$work/corpus" "$artifacts"
cd "$work"
"$build_dir/tests/fuzz/commandline_fuzz" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$work/corpus" "$here/corpus"
