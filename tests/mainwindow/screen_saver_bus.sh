#!/usr/bin/env bash
# Runs the screen saver tests on a private session bus and an X display of their own that has no
# screen saver extension, as XWayland has none.
#   screen_saver_bus.sh TEST-PROGRAM
set -u
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
n=400
while [ $n -lt 430 ] && { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; }; do n=$((n + 1)); done
[ $n -lt 430 ] || { echo "no free display number"; exit 1; }
Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset -extension MIT-SCREEN-SAVER >/dev/null 2>&1 &
XVFB_PID=$!
trap 'kill $XVFB_PID 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
DISPLAY=":$n" QT_QPA_PLATFORM=xcb dbus-run-session -- "$1"
