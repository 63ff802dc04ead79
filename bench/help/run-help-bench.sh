#!/usr/bin/env bash
# The help viewer discmenu-help beside wine's viewer (winhlp32.exe under
# wine64) on the same files: a 1 MB file stored plainly, a 1 MB file with
# LZ77 and Hall phrase compression (as much text as makes 1 MB), PuTTY's
# manual (tests/help/format/files/putty.hlp) and the demo disc's jokes
# (halibut from tools/demodisc/jokes.but). Prints three tables:
#   search      discmenu-help-search-bench: reading the file, building the
#               full-text index, and queries (a word, a prefix, several
#               words, a word in every topic, a word in none), in process
#   start-up    discmenu-help-window-probe, from just before the exec to the
#               window mapped and to the first topic drawn (text on a
#               painted background in the topic's band of the window); CPU
#               time of the viewer's process when drawn; VmRSS and VmHWM of
#               that process 1 s later
#               and the time to the first topic drawn less an empty Qt
#               Widgets window's time to its window mapped (it paints as
#               it is mapped): what the viewer adds to a window's start
#   memory      the viewer's VmRSS and VmHWM less those of an empty Qt
#               Widgets window, against the file's size; and the VmRSS
#               less the viewer's own showing the demo disc's 9 KiB jokes,
#               against the file's size: what the file itself costs
# Wine runs on a private prefix in the scratch folder, set up once before
# the timed runs (wineboot, untimed); each file is then timed with no wine
# running (wineserver -k before each start) and with wine's server kept
# running (wineserver -p). Wine's figures are those of the winhlp32.exe
# process, which start.exe starts; its window is found by the title "Wine
# Help". Figures, not tests: nothing here passes or fails but the run.
#
# Usage: bench/help/run-help-bench.sh [BUILD_DIR] [RUNS]
# Builds the targets it needs in BUILD_DIR. Runs in a private desktop of
# its own (tools/with-desktop) unless it is already in one. About five
# minutes at 5 runs on a loaded two-core machine, most of it wine.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$source_tree/build}")
runs=${2:-5}

source "$source_tree/bench/bench-session.sh"
bench_in_private_desktop "$0" "$@"

cmake --build "$build" -j2 --target discmenu-help help_make_fixture discmenu-help-search-bench \
  discmenu-help-empty-window discmenu-help-window-probe >/dev/null
viewer=$build/discmenu-help
probe=$build/bench/help/discmenu-help-window-probe
wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver

bench_begin discmenu-help-bench
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No wine server may be running at the end: its failure must not keep
# bench_end from removing the scratch folder.
trap '"$wine_server" -k 2>/dev/null || true; bench_end' EXIT

# A built file of about 1 MiB: text of 1 MiB is built once to learn how
# much file a byte of text makes with these options, then scaled.
make_fixture() {
  local out=$1; shift
  "$build/tests/help/builder/help_make_fixture" "$out" --size 1M "$@" >/dev/null
  local text=$((1048576 * 1048576 / $(stat -c %s "$out")))
  "$build/tests/help/builder/help_make_fixture" "$out" --size "$text" "$@" >/dev/null
}
make_fixture "$work/plain.hlp" --compression none --phrases none
make_fixture "$work/lz77-hall.hlp" --compression lz77 --phrases hall
cp "$source_tree/tests/help/format/files/putty.hlp" "$work/putty.hlp"
SOURCE_DATE_EPOCH=0 halibut --winhelp="$work/jokes.hlp" "$source_tree/tools/demodisc/jokes.but" >/dev/null
files=(plain lz77-hall putty jokes)
declare -A label=([plain]="1 MB, uncompressed" [lz77-hall]="1 MB, LZ77 + Hall" [putty]="putty.hlp" [jokes]="demo disc's jokes")

# "min/median/max" of the numbers on standard input ("-" when none).
spread() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%s/%s/%s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'
}
# Column $1 of the probe's lines, "-" left out.
column() { awk -v c="$1" '$c != "-" { print $c }'; }

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo
echo "## Full-text search (medians of $((runs * 20)) runs each; read once)"
for name in plain lz77-hall putty; do
  echo
  echo "${label[$name]} ($(($(stat -c %s "$work/$name.hlp") / 1024)) KiB)"
  if [[ $name == putty ]]; then queries=(putty port "port forwarding" the zyxwvu)
  else queries=(laugh pun "village stage answer" topic zyxwvu); fi
  "$build/bench/help/discmenu-help-search-bench" "$work/$name.hlp" $((runs * 20)) "${queries[@]}"
done

# Probe lines of $runs timed starts after one untimed one: "$1" names the
# kind of run (ours, empty, wine-cold, wine-warm), the rest the probe's
# arguments and command.
measure() {
  local kind=$1; shift
  local i
  for ((i = 0; i <= runs; i++)); do
    [[ $kind == wine-cold ]] && "$wine_server" -k 2>/dev/null && sleep 0.5
    local line
    line=$("$probe" "$@" 2>>"$work/probe.log") || line="- - - - -"
    ((i > 0)) && echo "$line"
    sleep 0.5
  done
}

empty=$(measure empty --mapped-only -- "$build/bench/help/discmenu-help-empty-window")
empty_mapped=$(column 1 <<<"$empty" | median)
empty_rss=$(column 4 <<<"$empty" | median)
empty_hwm=$(column 5 <<<"$empty" | median)

# Wine's first start on the new prefix sets it up; untimed.
"$wine_loader" wineboot --init >/dev/null 2>&1 || true
"$wine_server" -w

declare -A lines
for name in "${files[@]}"; do
  lines[ours.$name]=$(measure ours -- "$viewer" "$work/$name.hlp")
  lines[wine-cold.$name]=$(measure wine-cold --name "Wine Help" -- "$wine_loader" winhlp32.exe "$work/$name.hlp")
done
"$wine_server" -k 2>/dev/null || true
"$wine_server" -p
for name in "${files[@]}"; do
  lines[wine-warm.$name]=$(measure wine-warm --name "Wine Help" -- "$wine_loader" winhlp32.exe "$work/$name.hlp")
done
"$wine_server" -k 2>/dev/null || true

echo
echo "## Start-up: $runs runs each after one untimed; ms min/median/max; CPU, KiB: medians"
echo
echo "An empty Qt Widgets window: exec -> window mapped $(column 1 <<<"$empty" | spread) ms."
echo
echo "| file | viewer | exec -> window mapped | exec -> topic drawn | drawn - empty window mapped | CPU ms when drawn | VmRSS KiB | VmHWM KiB |"
echo "| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: |"
declare -A viewer_label=([ours]="discmenu-help" [wine-cold]="wine winhlp32, no wine running" [wine-warm]="wine winhlp32, wineserver running")
for name in "${files[@]}"; do
  for kind in ours wine-cold wine-warm; do
    l=${lines[$kind.$name]}
    drawn=$(column 2 <<<"$l" | median)
    over=$(awk -v d="$drawn" -v e="$empty_mapped" 'BEGIN { if (d == "-" || e == "-") print "-"; else printf "%.1f\n", d - e }')
    printf '| %s (%d KiB) | %s | %s | %s | %s | %s | %s | %s |\n' "${label[$name]}" $(($(stat -c %s "$work/$name.hlp") / 1024)) \
      "${viewer_label[$kind]}" "$(column 1 <<<"$l" | spread)" "$(column 2 <<<"$l" | spread)" "$over" \
      "$(column 3 <<<"$l" | median)" "$(column 4 <<<"$l" | median)" "$(column 5 <<<"$l" | median)"
  done
done

echo
echo "## Memory above an empty Qt Widgets window (VmRSS $empty_rss KiB, VmHWM $empty_hwm KiB); medians"
echo
jokes_rss=$(column 4 <<<"${lines[ours.jokes]}" | median)
echo "| file | VmRSS above, KiB | VmHWM above, KiB | VmRSS above / file size | VmRSS above the jokes viewer / file size |"
echo "| --- | ---: | ---: | ---: | ---: |"
for name in plain lz77-hall putty jokes; do
  l=${lines[ours.$name]}
  size=$(stat -c %s "$work/$name.hlp")
  rss=$(column 4 <<<"$l" | median)
  hwm=$(column 5 <<<"$l" | median)
  if [[ $rss == - ]]; then echo "| ${label[$name]} | - | - | - | - |"; continue; fi
  awk -v f="${label[$name]}" -v r=$((rss - empty_rss)) -v h=$((hwm - empty_hwm)) -v s="$size" -v j="$jokes_rss" -v a="$rss" \
    'BEGIN { printf "| %s | %d | %d | %.1f | %s |\n", f, r, h, r * 1024 / s, (j == "-" || f ~ /jokes/) ? "-" : sprintf("%.1f", (a - j) * 1024 / s) }'
done
echo
echo "Load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
if [[ -s $work/probe.log ]]; then echo; echo "Probe messages:"; sort -u "$work/probe.log"; fi
