#!/usr/bin/env bash
# The gadget's layer and opacity on the native Wayland path, under with_sway.sh's outputs: Stay on
# Top off puts it under a window over it, on puts it above; translucent, the wallpaper shows
# through it.
#   with_sway.sh layers.sh PROGRAM
set -u
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

pixel_at() { # x y: "r g b" of the last shot
  convert "$SHOT" -crop "1x1+$1+$2" +repage -depth 8 -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}
# A window over the whole first output: sway tiles it there.
open_window() {
  weston-terminal >"$WORK/terminal" 2>&1 &
  TERMINAL_PID=$!
}
close_window() {
  kill "$TERMINAL_PID" 2>/dev/null
  wait "$TERMINAL_PID" 2>/dev/null
  TERMINAL_PID=
}
command -v weston-terminal >/dev/null || { echo "weston-terminal is not installed: skipped"; exit 77; }

# The title panel's bottom-left corner, at 100,100 with 2 processors: dark blue, never black.
PANEL_X=105
PANEL_Y=485
panel_shows() { # "yes" when the panel's blue is there in the last shot
  read -r r g b <<<"$(pixel_at $PANEL_X $PANEL_Y)"
  [ "$b" -gt 60 ] && [ "$r" -lt 60 ] && echo yes || echo "no ($r $g $b)"
}

# --- Stay on Top off and translucent (opacity 128 of 255)
save_settings 80 00 100 100
start_program
window_on HEADLESS-1 "230 390 100 100" >/dev/null
check_eq "translucent: the wallpaper shows through the black background" "127 0 127" "$(pixel_at 102 102)"
open_window
sleep 2
grim -o HEADLESS-1 "$SHOT"
check_eq "Stay on Top off: hidden under a window over it" "0 0 0" "$(pixel_at 102 102)"
check_eq "Stay on Top off: its panel is hidden too" "no (0 0 0)" "$(panel_shows)"
close_window
end_program

# --- Stay on Top on, opaque
save_settings ff 01 100 100
start_program
window_on HEADLESS-1 "230 390 100 100" >/dev/null
open_window
sleep 2
grim -o HEADLESS-1 "$SHOT"
check_eq "Stay on Top on: shown above a window over it" yes "$(panel_shows)"
close_window
end_program

finish
