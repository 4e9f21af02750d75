#!/usr/bin/env bash
# Runs a command beside a headless sway of its own (scripts/wayland.sh) and ends the sway afterwards:
#   with_sway.sh COMMAND [ARG...]
# Two outputs: HEADLESS-1, 1280x800 at 0,0, scale 1; HEADLESS-2, 1600x1200 at scale 2 (800x600
# logical) at 1280,0. Wallpaper magenta, so that a screenshot shows where the gadget is. No
# XWayland and no pointer. The command gets WAYLAND_DISPLAY (the socket's full path) and
# SWAYSOCK; it keeps its own XDG_RUNTIME_DIR. Status 77 (skip) when sway is not installed; the
# command's status otherwise.
set -u
for tool in sway swaymsg swaybg; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wayland.sh"

own_runtime=${XDG_RUNTIME_DIR-}
SWAY_CONFIG_EXTRA='output * bg #ff00ff solid_color'
start_headless_sway 1280x800+0+0 1600x1200@2+1280+0 || { echo "sway did not start"; exit 1; }
if [ -n "$own_runtime" ]; then export XDG_RUNTIME_DIR=$own_runtime; else unset XDG_RUNTIME_DIR; fi
"$@"
