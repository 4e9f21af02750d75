#!/usr/bin/env bash
# The About window under a headless sway (run by with_sway.sh: 1280x800 at scale 1, and 800x600
# logical at scale 2 to its right), the gadget's About command given on the trial program's
# standard input: it opens centred on the gadget's output, above the gadget, showing exactly the
# picture the core drew at that output's scale; OK clicked with the pointer closes it, Escape
# closes it, a link starts the browser with the site's address, a drag moves it by the pointer's
# motion.
#   about.sh TRIAL DRIVE      (the trial program, the virtual input tool)
set -u
TRIAL=$1
DRIVE=$2
SKIP=77
FAILURES=0
command -v grim >/dev/null || { echo "SKIP: grim is missing"; exit $SKIP; }
command -v compare >/dev/null || { echo "SKIP: ImageMagick is missing"; exit $SKIP; }

ROOT=$(mktemp -d /tmp/sorvane-wayland-about.XXXXXX)
mkdir -p "$ROOT/home/Documents/velkora/Sorvane" "$ROOT/config" "$ROOT/runtime" "$ROOT/bin"
chmod 700 "$ROOT/runtime"
SETTINGS_FILE=$ROOT/home/Documents/velkora/Sorvane/sorvane.ini
# The browser the links start: it writes down the address it was given.
printf '#!/bin/sh\necho "$@" >>"%s/browser.log"\n' "$ROOT" >"$ROOT/bin/x-www-browser"
chmod +x "$ROOT/bin/x-www-browser"
mkfifo "$ROOT/commands"
RUN_PID=
HOLD_PID=
stop_trial() {
  if [ -n "$RUN_PID" ] && kill -0 "$RUN_PID" 2>/dev/null; then
    kill -TERM "$RUN_PID" 2>/dev/null
    wait "$RUN_PID" 2>/dev/null
  fi
  [ -n "$HOLD_PID" ] && kill "$HOLD_PID" 2>/dev/null
  RUN_PID=
  HOLD_PID=
}
cleanup() {
  stop_trial
  rm -rf "$ROOT"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}

check_eq() { # what expected actual
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}

le32() { printf '%02x %02x %02x %02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# The trial program with the gadget's place (logical) in its settings file; commands go to it
# through a pipe kept open by a sleeper.
start_trial() { # left top
  printf "$(for b in 02 ff 00 01 0a 01 02 02 $(le32 "$1") $(le32 "$2") 01 00 00; do printf '\\x%s' "$b"; done)" \
    >"$SETTINGS_FILE"
  sleep 1000 >"$ROOT/commands" &
  HOLD_PID=$!
  env -i PATH="$ROOT/bin:/usr/bin:/bin" HOME="$ROOT/home" XDG_CONFIG_HOME="$ROOT/config" \
    XDG_RUNTIME_DIR="$ROOT/runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$TRIAL" <"$ROOT/commands" >"$ROOT/said" 2>&1 &
  RUN_PID=$!
}

say() { echo "$1" >"$ROOT/commands"; }

# The last state of the About window the program told ("about shown ..." or "about hidden").
about_state() { grep '^about ' "$ROOT/said" | tail -n1; }

# Waits up to five seconds (the processor's speed is measured before the window shows) for the
# state to begin with the words given; says the state.
wait_state() { # prefix
  local deadline=$((SECONDS + 5)) now
  while :; do
    now=$(about_state)
    case "$now" in "$1"*) break ;; esac
    [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  echo "$now"
}

# A control's box as the program last told it: "left top width height", window pixels.
control_box() { grep "^control $1 " "$ROOT/said" | tail -n1 | cut -d' ' -f3-; }

drive() { # steps, one a line
  "$DRIVE" input <<<"$1" >"$ROOT/drive.log" 2>&1 || { fail "the virtual input failed:"; cat "$ROOT/drive.log"; }
}

# A click at the middle of a control of the window shown at left top (logical) at scale.
click_control() { # name left top scale
  local box x y
  read -r -a box <<<"$(control_box "$1")"
  x=$(($2 + (box[0] + box[2] / 2) / $4))
  y=$(($3 + (box[1] + box[3] / 2) / $4))
  drive "move $x $y"$'\n'"wait 100"$'\n'"click left"$'\n'"wait 100"
}

# "wallpaper" where the screen shows sway's magenta background at a logical point, else "other".
seen_at() { # x y
  local rgb
  rgb=$(grim -t ppm -g "$1,$2 1x1" - 2>/dev/null | tail -c 3 | od -An -tu1 | tr -s ' ' | sed 's/^ //; s/ $//')
  if [ "$rgb" = "255 0 255" ]; then echo wallpaper; else echo other; fi
}

# The screen where the window stands (logical place and size, taken at the output's scale) holds
# exactly the picture the core drew: placed there, above the gadget, drawn at that scale and
# never enlarged by the compositor.
check_picture_shown() { # what left top width height scale
  say "save $ROOT/drawn.png"
  for _ in $(seq 50); do grep -q "^saved $ROOT/drawn.png" "$ROOT/said" && break; sleep 0.05; done
  # sway 1.7 may leave stale pixels on a scale-2 output until it repaints the whole of it.
  swaymsg workspace 9 >/dev/null
  swaymsg workspace 1 >/dev/null
  sleep 0.3
  grim -s "$6" -g "$2,$3 $4x$5" "$ROOT/shown.png"
  local differ
  differ=$(compare -metric AE "$ROOT/drawn.png" "$ROOT/shown.png" null: 2>&1 | cut -d' ' -f1)
  check_eq "$1: the screen shows the drawn picture there" 0 "$differ"
  [ "$differ" = 0 ] || cp "$ROOT/shown.png" "$ROOT/drawn.png" /tmp/ 2>/dev/null
}

# --- the gadget on the first output (scale 1)
start_trial 300 200
for _ in $(seq 100); do
  [ "$(about_state)" = "about hidden" ] && break
  sleep 0.1
done
say about
read -r _ _ output left top width height scale <<<"$(wait_state "about shown")"
check_eq "About opens on the gadget's output" HEADLESS-1 "$output"
check_eq "centred there" "$(((1280 - width) / 2)) $(((800 - height) / 2))" "$left $top"
check_eq "at the output's scale" 1.000000 "$scale"
check_picture_shown "at scale 1" "$left" "$top" "$width" "$height" 1

click_control okButton "$left" "$top" 1
check_eq "OK clicked with the pointer closes it" "about hidden" "$(wait_state "about hidden")"
check_eq "and it leaves the screen" wallpaper "$(seen_at $((left + width - 10)) $((top + 10)))"

say about
check_eq "shown again where it was" "about shown HEADLESS-1 $left $top" "$(wait_state "about shown" | cut -d' ' -f1-5)"
# The keyboard: sway hands it to the window as it appears, but the gadget under the pointer may ask
# for it at the same moment; a click on the band settles who has it, as a user's would.
drive "move $((left + 300)) $((top + 10))"$'\n'"wait 100"$'\n'"click left"$'\n'"wait 100"$'\n'"key Escape"$'\n'"wait 100"
check_eq "Escape closes it" "about hidden" "$(wait_state "about hidden")"

say about
wait_state "about shown" >/dev/null
click_control websiteLink "$left" "$top" 1
for _ in $(seq 50); do [ -s "$ROOT/browser.log" ] && break; sleep 0.1; done
check_eq "the website link starts the browser with the site's address" "http://www.velkora.com" \
  "$(cat "$ROOT/browser.log" 2>/dev/null)"

# Held by its band and moved in steps: it follows the pointer exactly.
steps="move $((left + 300)) $((top + 10))"$'\n'"wait 100"$'\n'"down left"$'\n'"wait 100"$'\n'
for _ in 1 2 3 4; do steps+="move-by 20 15"$'\n'"wait 30"$'\n'; done
drive "$steps""wait 100"$'\n'"up left"$'\n'"wait 100"
check_eq "a drag moves it by the pointer's motion" "about shown HEADLESS-1 $((left + 80)) $((top + 60))" \
  "$(wait_state "about shown HEADLESS-1 $((left + 80))" | cut -d' ' -f1-5)"
stop_trial

# --- the gadget on the second output (scale 2)
start_trial 1400 100
for _ in $(seq 100); do
  [ "$(about_state)" = "about hidden" ] && break
  sleep 0.1
done
say about
read -r _ _ output left top width height scale <<<"$(wait_state "about shown")"
check_eq "on the gadget's output at scale 2" "HEADLESS-2 2.000000" "$output $scale"
# Centred in the output's device pixels, a half logical pixel rounded.
for axis in "$left 1280 800 $width" "$top 0 600 $height"; do
  read -r at start extent size <<<"$axis"
  centred=$(((2 * start + (2 * extent - 2 * size) / 2 + 1) / 2))
  check_eq "centred there ($at)" "$centred" "$at"
done
check_picture_shown "at scale 2" "$left" "$top" "$width" "$height" 2
click_control okButton "$left" "$top" 2
check_eq "OK clicked at scale 2 closes it" "about hidden" "$(wait_state "about hidden")"
stop_trial

if [ "$FAILURES" -gt 0 ]; then
  echo "the program said:"
  cat "$ROOT/said"
  exit 1
fi
