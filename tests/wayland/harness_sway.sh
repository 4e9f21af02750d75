#!/usr/bin/env bash
# The harness under a headless sway: two outputs (the second at scale 2, right of the first) as
# clients see them; the virtual pointer and keyboard reaching layer surfaces of the probe on both,
# a button and a key held across steps; screenshots of the layout, an output and a region, the
# workspaces left as they were; and the compositor gone without a trace when stopped.
DRIVE=$1
PROBE=$2
. "$(dirname "$0")/lib.sh"
require_tools sway swaymsg grim convert identify

start_headless_sway 1280x800 1600x1200@2+1280+0 || { fail "sway did not start"; finish; }
SWAY=$SWAY_PID
FOLDER=$SWAY_DIR
check_eq "the outputs as clients see them (name, logical place and size, scale)" \
  "HEADLESS-1 0 0 1280 800 1|HEADLESS-2 1280 0 800 600 2" "$("$DRIVE" outputs | paste -sd'|')"
check_eq "the second output's mode" 1600x1200 \
  "$(swaymsg -t get_outputs -p | awk '/^Output HEADLESS-2 / {o = 1} o && /Current mode:/ {print $3; exit}')"
globals=$("$DRIVE" globals)
for global in zwlr_layer_shell_v1 zwlr_virtual_pointer_manager_v1 zwp_virtual_keyboard_manager_v1; do
  if grep -q "^$global " <<<"$globals"; then pass "sway offers $global"; else fail "sway offers no $global"; fi
done

# Steps the tool cannot read (2) or do (1: a point outside the outputs, a key the keymap lacks)
# end it with that status and a reason.
# status  step
ERRORS=("2 jump 10 20" "2 move 10" "2 click sideways" "1 move 5000 10" "1 key NoSuchKeyName")
for e in "${ERRORS[@]}"; do
  read -r status step <<<"$e"
  said=$("$DRIVE" input "$step" 2>&1 >/dev/null)
  check_eq "the step '$step' ends the tool with" "$status" "$?"
  [ -n "$said" ] && pass "it says why: $said" || fail "the step '$step' failed without a word"
done

start_input || finish
# Probe A: 120 x 90 at 40,30 on the first output. Probe B: 200 x 100 at 100,50 on the second,
# which is logical 1380,50 to 1580,150 in the layout and twice that in the output's pixels.
"$PROBE" --output HEADLESS-1 --margin 40 30 --size 120x90 --colour ff0000 --seconds 100 >>"$WL_TMP/a.log" 2>&1 &
HELPER_PIDS+=($!)
"$PROBE" --output HEADLESS-2 --margin 100 50 --size 200x100 --colour 00ff00 --seconds 100 >>"$WL_TMP/b.log" 2>&1 &
HELPER_PIDS+=($!)
for probe in a b; do
  wait_line "$WL_TMP/$probe.log" '^shown$' 10 || fail "probe $probe was not shown: $(tr '\n' ' ' <"$WL_TMP/$probe.log")"
done
check_eq "probe A is on the first output" "on HEADLESS-1" "$(grep '^on ' "$WL_TMP/a.log")"
check_eq "probe B is on the second output" "on HEADLESS-2" "$(grep '^on ' "$WL_TMP/b.log")"

# Where a point of the layout lands: the probe under it and the surface-local point it is told
# (by an enter, or by a motion when the pointer was over it already), or "-" for none.
# layout point  probe  at
CASES=(
  "45 33          a      5 3"          # near the first output's corner
  "1379 100       -      -"            # a pixel left of probe B: nobody
  "1380 50        b      0 0"          # probe B's corner, on the scale-2 output
  "1579.5 149.5   b      199.5 99.5"   # its far corner, half pixels kept
)
for c in "${CASES[@]}"; do
  read -r x y probe ex ey <<<"$c"
  input "move $x $y" || continue
  for p in a b; do
    # The probe's last word on the pointer: where it is over the probe, or "leave".
    got=$(grep -E '^pointer (enter|motion|leave)' "$WL_TMP/$p.log" | tail -n1 | sed -E 's/^pointer (enter|motion) /at /')
    [ "$got" == "pointer leave" ] && got=
    if [ "$p" == "$probe" ]; then
      check_eq "the pointer moved to $x,$y is over probe $p" "at $ex $ey" "$got"
    else
      check_eq "the pointer moved to $x,$y is not over probe $p" "" "$got"
    fi
  done
done

# A press, a move with the button held, the release; Ctrl held over a key; then away. The click
# gives probe B the keyboard (it asks for it on demand).
mark=$(wc -l <"$WL_TMP/b.log")
input "move 700 700" "move 1480 100" "down left" "move-by 10 5" "up left" "key-down Control_L" "key a" "key-up Control_L" \
  "move 100 600" "move 1480 100" "click right" "move 700 700"
wait_line "$WL_TMP/b.log" '^pointer button right released$' 2
tail -n +$((mark + 1)) "$WL_TMP/b.log" >"$WL_TMP/b-heard.log"
if lines_in_order "$WL_TMP/b-heard.log" "pointer enter 100 50" "pointer button left pressed" "pointer motion 110 55" \
  "pointer button left released" "key Control_L pressed" "modifiers ctrl" "key a pressed" "key a released" \
  "key Control_L released" "modifiers" "pointer leave" "pointer enter 100 50" "pointer button right pressed" \
  "pointer button right released"; then
  pass "probe B heard the pointer and the keys in order"
else
  fail "probe B heard: $(paste -sd'|' "$WL_TMP/b-heard.log")"
fi

# Probe C, on the scale-2 output too, moves by 13,7 at each left click: sway 1.7 leaves stale
# copies of it behind on that output until it is repainted, which the screenshots do first. Six
# clicks at one point of the layout, which it keeps under the pointer, move it from 450,300 to
# 528,342.
"$PROBE" --output HEADLESS-2 --margin 450 300 --size 100x60 --colour 0000ff --step 13 7 --seconds 100 \
  >>"$WL_TMP/c.log" 2>&1 &
HELPER_PIDS+=($!)
wait_line "$WL_TMP/c.log" '^shown$' 10 || fail "probe C was not shown: $(tr '\n' ' ' <"$WL_TMP/c.log")"
input "move 1820 350" click click click click click click
wait_line "$WL_TMP/c.log" '^moved to 528 342$' 2 || fail "probe C did not move: $(paste -sd'|' "$WL_TMP/c.log")"
sleep 0.2
grim -o HEADLESS-2 "$WL_TMP/unrepainted.png"

# A click gives probe B the keyboard for the screenshots, which must leave it there. The pointer,
# away from the probes then, is drawn into the pictures on this compositor.
input "move 1480 100" click "move 2000 550"
wait_line "$WL_TMP/b.log" '^keyboard enter$' 2
b_mark=$(wc -l <"$WL_TMP/b.log")
workspaces_before=$(swaymsg -t get_workspaces -p | grep '^Workspace' | paste -sd'|')
sway_shot "$WL_TMP/all.png" || fail "no screenshot of the layout"
sway_shot "$WL_TMP/b-output.png" HEADLESS-2 || fail "no screenshot of the second output"
sway_shot "$WL_TMP/b-region.png" "1380,50 200x100" || fail "no screenshot of probe B's region"
check_eq "the repaints leave the workspaces and the focus as they were" "$workspaces_before" \
  "$(swaymsg -t get_workspaces -p | grep '^Workspace' | paste -sd'|')"
check_eq "the repaints leave the keyboard with probe B, clicked last" "" \
  "$(tail -n +$((b_mark + 1)) "$WL_TMP/b.log" | grep '^keyboard' | paste -sd'|')"
# The layout is shot at its largest scale: 2080 x 800 logical, twice that.
check_eq "the layout's screenshot size" "4160 1600" "$(image_size "$WL_TMP/all.png")"
check_eq "probe A in the layout's screenshot" "255 0 0" "$(pixel "$WL_TMP/all.png" 81 61)"
check_eq "probe B in the layout's screenshot" "0 255 0" "$(pixel "$WL_TMP/all.png" 2761 101)"
check_eq "the second output's screenshot size" "1600 1200" "$(image_size "$WL_TMP/b-output.png")"
# Probe B's edges in the output's pixels: 200,100 to 599,299 inside, sharp at scale 2.
# x y colour
EDGES=("200 100 0 255 0" "199 100 63 63 63" "200 99 63 63 63" "599 299 0 255 0" "600 299 63 63 63" "599 300 63 63 63")
for e in "${EDGES[@]}"; do
  read -r x y r g b <<<"$e"
  check_eq "the second output's pixel $x,$y" "$r $g $b" "$(pixel "$WL_TMP/b-output.png" "$x" "$y")"
done
# Probe C at its last place alone, 1056,684 to 1255,803 in the output's pixels.
EDGES=("900 600 63 63 63" "1056 684 0 0 255" "1255 803 0 0 255" "1055 684 63 63 63" "1256 803 63 63 63")
for e in "${EDGES[@]}"; do
  read -r x y r g b <<<"$e"
  check_eq "the second output's pixel $x,$y after probe C moved" "$r $g $b" "$(pixel "$WL_TMP/b-output.png" "$x" "$y")"
done
same_as_unrepainted=$(compare -metric AE "$WL_TMP/unrepainted.png" "$WL_TMP/b-output.png" null: 2>&1)
[ "$same_as_unrepainted" == 0 ] || echo "note: without the repaint $same_as_unrepainted pixels of the second output differed"
# Where the layer surfaces are, from the pictures: with the pointer on the other output, the box
# around probes B and C; nothing on the first output but probe A and the pointer.
input "move 700 700"
sway_shot "$WL_TMP/b-output.png" HEADLESS-2 || fail "no screenshot of the second output"
check_eq "the box around probes B and C on the second output" "1056 704 200 100" "$(shot_box "$WL_TMP/b-output.png")"
sway_shot "$WL_TMP/a-output.png" HEADLESS-1 || fail "no screenshot of the first output"
convert "$WL_TMP/a-output.png" -fill '#3f3f3f' -draw 'rectangle 690,690 730,740' "$WL_TMP/a-no-pointer.png"
check_eq "probe A's box on the first output, the pointer painted over" "120 90 40 30" \
  "$(shot_box "$WL_TMP/a-no-pointer.png")"
check_eq "probe B's region: its size at scale 2" "400 200" "$(image_size "$WL_TMP/b-region.png")"
check_eq "probe B's region holds probe B alone" "0 255 0" "$(image_colours "$WL_TMP/b-region.png")"

stop_input
stop_sway
kill -0 "$SWAY" 2>/dev/null && fail "sway still runs after stop_sway" || pass "sway ended"
[ -e "$FOLDER" ] && fail "sway's folder $FOLDER is left" || pass "sway's folder is removed"
check_eq "the Wayland variables are as before" "" "${WAYLAND_DISPLAY-}${SWAYSOCK-}"
finish
