#!/usr/bin/env bash
# The whole program on a Wayland desktop: a headless weston with XWayland,
# Qt's Wayland plugin installed and the session marked as Wayland. The menu
# must come up as an X client of XWayland, the opening video's window first
# and then Form1, on the same X display where they belong together. (No
# click: XWayland under a headless weston has no pointer to fake one with.)
# Usage: under-weston.sh DISCMENU DISC_ROOT SYSTEM_BIN
set -uo pipefail
discmenu=$1 disc=$2 bin=$3

session=$(mktemp -d "${TMPDIR:-/tmp}/discmenu-weston.XXXXXX")
chmod 700 "$session"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$session"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$session"/*.log >&2; exit 1; }

XDG_RUNTIME_DIR=$session weston --backend=headless-backend.so --xwayland \
  --socket=wayland-discmenu --width=1280 --height=1024 --idle-time=0 \
  >"$session/weston.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 300); do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$session/weston.log")
  [ -n "$display" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || fail "weston started no XWayland"

(cd "$disc" && exec env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$session" \
  WAYLAND_DISPLAY=wayland-discmenu XDG_SESSION_TYPE=wayland DISPLAY="$display" \
  PATH="$bin:$PATH" DISCMENU_DEMO_RECORD="$session/starts.log" DISCMENU_DEMO_EXIT=1 \
  "$discmenu" >"$session/discmenu.log" 2>&1) &
pids+=($!)

# The opening video's window, then Form1 (96 x 246), both on XWayland.
video="" form1=""
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ]; do
  tree=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null)
  [ -z "$video" ] && video=$(grep '"borrin.avi": ("discmenu" "discmenu")' <<<"$tree" | head -n 1)
  form1=$(grep '("discmenu" "discmenu")  96x246+' <<<"$tree" | head -n 1)
  [ -n "$form1" ] && break
  kill -0 "${pids[1]}" 2>/dev/null || fail "discmenu ended"
  sleep 0.1
done
[ -n "$form1" ] || fail "no window of the menu on the XWayland display $display"
[ -n "$video" ] || fail "no opening video window on the XWayland display $display before Form1"
kill -0 "${pids[1]}" 2>/dev/null || fail "discmenu ended"
echo "on XWayland display $display:"
echo "$video"
echo "$form1"
exit 0
