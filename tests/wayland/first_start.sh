#!/usr/bin/env bash
# The real program on the native Wayland path, under with_sway.sh's two outputs: the first start
# centred on the first output, a second launch, the place kept logical in the settings file, a
# saved place on the output at scale 2 drawn there at twice the size and sharp, and a saved place
# on an output that is gone brought back centred on the first one.
#   with_sway.sh first_start.sh PROGRAM
set -u
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

# --- first start: no settings, 2 processors' gauges, centred on the first output
N=$(grep -c '^cpu[0-9]' /proc/stat)
[ "$N" = 2 ] || { echo "the expected sizes are for 2 processors, this machine has $N: skipped"; exit 77; }
start_program
check_eq "first start: 230 x 390, centred on the first output" "230 390 525 205" "$(window_on HEADLESS-1 "230 390 525 205")"
check_eq "nothing on the second output" none "$(window_on HEADLESS-2 none)"

"${run_env[@]}" "$PROGRAM" >"$WORK/second" 2>&1
check_eq "a second launch ends at once with status 0" 0 $?
kill -0 "$RUN_PID" 2>/dev/null && pass "the first copy still runs" || fail "the first copy ended"
end_program
check_eq "SIGTERM ends it with status 0" 0 "$END_STATUS"
check_eq "the place saved is the logical one" "525 205" "$(place_of_saved)"

# --- a saved place on the output at scale 2: logical 1500,100 is 220,100 from its corner
save_place 1500 100
start_program
check_eq "on the output at 2: 460 x 780 device pixels at its place" "460 780 440 200" "$(window_on HEADLESS-2 "460 780 440 200")"
cp "$SHOT" "$WORK/at2.png"
check_eq "nothing on the first output" none "$(window_on HEADLESS-1 none)"
# Sharp: drawn at 2, not a 1x drawing enlarged. An enlarged one is made of 2 x 2 blocks of one colour
# (nearest) or bleeds the wallpaper into its edge (smoothed); a drawing at 2 is neither.
convert "$WORK/at2.png" -crop 460x780+440+200 +repage "$WORK/window.png"
convert "$WORK/window.png" -sample 50% -sample 200% "$WORK/blocks.png"
DIFFERENT=$(compare -metric AE "$WORK/window.png" "$WORK/blocks.png" null: 2>&1 | cut -d' ' -f1)
[ "${DIFFERENT:-0}" -gt 2000 ] && pass "drawn at 2: $DIFFERENT pixels differ from their 2 x 2 block's" ||
  fail "the window looks enlarged: only ${DIFFERENT:-0} pixels differ from their 2 x 2 block's"
EDGE_RED=$(convert "$WORK/window.png" -crop 1x780+0+0 +repage -channel R -separate -format '%[fx:round(255*maxima)]' info:)
[ "$EDGE_RED" -lt 48 ] && pass "the left edge takes nothing of the wallpaper (red at most $EDGE_RED)" ||
  fail "the left edge is blended with the wallpaper (red up to $EDGE_RED)"
end_program
check_eq "SIGTERM ends it with status 0" 0 "$END_STATUS"
check_eq "the place saved stays the logical one" "1500 100" "$(place_of_saved)"

# --- a saved place on an output that is gone: centred on the first one again
save_place 3000 100
start_program
check_eq "a place on no output: centred on the first output" "230 390 525 205" "$(window_on HEADLESS-1 "230 390 525 205")"
end_program
check_eq "SIGTERM ends it with status 0" 0 "$END_STATUS"

finish
