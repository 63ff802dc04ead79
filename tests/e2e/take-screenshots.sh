#!/usr/bin/env bash
# Takes the screenshots of the four windows into docs/screens, in a private
# desktop, from the whole-program tests of a build folder (default build-e2e).
# Usage: tests/e2e/take-screenshots.sh [BUILD-FOLDER]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
build=${1:-build-e2e}
cmake --build "$build" --target e2e_tests
mkdir -p docs/screens
DISCMENU_SCREENSHOTS=$PWD/docs/screens tools/with-desktop \
  "$build/tests/e2e/e2e_tests" --gtest_filter='Screenshots.*'
