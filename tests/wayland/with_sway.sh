#!/usr/bin/env bash
# Runs a command beside a headless sway of its own and ends the sway afterwards:
#   with_sway.sh COMMAND [ARG...]
# Two outputs: HEADLESS-1, 1280x800 at 0,0, scale 1; HEADLESS-2, 1600x1200 at scale 2 (800x600
# logical) at 1280,0. Wallpaper magenta, so that a screenshot shows where the gadget is. No
# XWayland and no pointer. The command gets WAYLAND_DISPLAY (the socket's full path) and
# SWAYSOCK; it keeps its own XDG_RUNTIME_DIR. Status 77 (skip) when sway is not installed.
set -u
command -v sway >/dev/null && command -v swaymsg >/dev/null || { echo "sway is not installed: skipped"; exit 77; }

RUN_DIR=$(mktemp -d /tmp/sorvane-wayland-test.XXXXXX)
chmod 700 "$RUN_DIR"
cat >"$RUN_DIR/config" <<CONFIG
xwayland disable
output HEADLESS-1 resolution 1280x800 position 0 0
output * bg #ff00ff solid_color
CONFIG
SWAY_ENV="WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman XDG_RUNTIME_DIR=$RUN_DIR"
# sway refuses to run as root: then as an ordinary user, whose socket root may still reach.
if [ "$(id -u)" = 0 ]; then
  id swaytester >/dev/null 2>&1 || { echo "no user swaytester to run sway as: skipped"; rm -rf "$RUN_DIR"; exit 77; }
  chown -R swaytester "$RUN_DIR"
  SWAY_PID=$(su swaytester -s /bin/bash -c \
    "cd /tmp; env $SWAY_ENV sway -c '$RUN_DIR/config' >'$RUN_DIR/sway.log' 2>&1 & echo \$!")
else
  (cd /tmp && exec env $SWAY_ENV sway -c "$RUN_DIR/config" >"$RUN_DIR/sway.log" 2>&1) &
  SWAY_PID=$!
fi

stop_sway() {
  kill "$SWAY_PID" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$SWAY_PID" 2>/dev/null || break; sleep 0.1; done
  rm -rf "$RUN_DIR"
}
trap stop_sway EXIT

for _ in $(seq 100); do
  SWAYSOCK=$(ls "$RUN_DIR"/sway-ipc.*.sock 2>/dev/null | head -n1)
  [ -n "$SWAYSOCK" ] && [ -S "$RUN_DIR/wayland-1" ] && SWAYSOCK=$SWAYSOCK swaymsg -t get_version >/dev/null 2>&1 && break
  sleep 0.1
done
if [ -z "${SWAYSOCK:-}" ]; then
  echo "sway did not start:"; cat "$RUN_DIR/sway.log"
  exit 1
fi
export SWAYSOCK WAYLAND_DISPLAY=$RUN_DIR/wayland-1
swaymsg create_output >/dev/null
swaymsg output HEADLESS-2 scale 2 position 1280 0 resolution 1600x1200 >/dev/null
# Both outputs described to clients before the command starts.
for _ in $(seq 50); do
  [ "$(swaymsg -t get_outputs | grep -c '"name": "HEADLESS-')" = 2 ] && break
  sleep 0.1
done
"$@"
