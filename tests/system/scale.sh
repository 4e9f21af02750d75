#!/usr/bin/env bash
# The desktop at 200 % and at 150 % (Xft.dpi 192 and 144) on a 3840 x 2160 screen: the window,
# its gauges, the snapping distance and the About window at the scale, the gauges drawn for it
# rather than enlarged; a scale set for Qt alone (QT_SCALE_FACTOR) changes nothing.
PROGRAM=$1
OWN_DISPLAY_FROM=240
OWN_DISPLAY_SCREEN=3840x2160x24
. "$(dirname "$0")/lib.sh"

command -v xrdb >/dev/null || { echo "SKIP: xrdb is missing"; exit $SKIP; }
N=$(processor_count)
[ "$N" -ge 1 ] && [ "$N" -le 64 ] || { echo "SKIP: $N processors"; exit $SKIP; }

# A picture made of 2 x 2 blocks is unchanged by halving and doubling it again; one drawn at the
# scale loses its fine detail. Prints how many pixels of the cut-out change.
detail_lost_by_halving() { # image geometry
  convert "$1" -crop "$2" +repage "$ROOT/cell.png"
  convert "$ROOT/cell.png" -sample 50% -sample 200% "$ROOT/blocks.png"
  compare -metric AE "$ROOT/cell.png" "$ROOT/blocks.png" null: 2>&1 | cut -d' ' -f1
}

# A first start at the desktop's dpi: the window at percent of its size, centred. Sets W and H.
start_centred() { # dpi percent description [VARIABLE=value...]
  local dpi=$1 percent=$2 description=$3 left top
  shift 3
  echo "Xft.dpi: $dpi" | xrdb -merge
  read -r W H <<<"$(expected_size "$N" 0 0 3840 2160 "$percent")"
  new_user
  start_program "$PROGRAM" "$@" || finish
  left=$(((3840 - W) / 2)) top=$(((2160 - H) / 2))
  [ $top -lt 0 ] && top=0
  check_eq "$description" "$left $top $W $H" "$(wait_geometry "$left $top $W $H")"
}

# --- 200 %
start_centred 192 200 "at 200 % the window is twice the size, centred"
read -r L T _ <<<"$(geometry)"

sleep 1.5
screenshot "$ROOT/scale200.png"
[ -n "${SORVANE_KEEP_SCREENSHOT:-}" ] && cp "$ROOT/scale200.png" "$SORVANE_KEEP_SCREENSHOT"
changed=$(detail_lost_by_halving "$ROOT/scale200.png" "460x340+$L+$T")
[ "${changed:-0}" -gt 3000 ] && pass "the gauge is drawn at 200 %, not enlarged ($changed pixels hold detail finer than 2 x 2)" ||
  fail "the gauge at 200 % looks enlarged: only ${changed:-?} pixels change when halved and doubled"

# 20 logical pixels are 40 device pixels: released 30 from the left edge snaps, 50 away does not.
GAUGE="230 120"
read -r px py <<<"$GAUGE"
for c in "30 0" "50 50"; do
  read -r want exp <<<"$c"
  read -r L T _ <<<"$(geometry)"
  drag $((L + px)) $((T + py)) $((want + px)) $((600 + py))
  check_eq "a drag released at left $want" "$exp 600 $W $H" "$(wait_geometry "$exp 600 $W $H" 2)"
done

MENU_OPENS_WINDOW=1 menu $MENU_ABOUT
# Two windows may still be the main one and the closing menu: the About window is waited for by
# its name (Qt adds the program's to it for the window manager).
about=
for _ in $(seq 50); do
  about=$(xdotool search --all --onlyvisible --pid "$RUN_PID" --name '^About' 2>/dev/null | head -n1)
  [ -n "$about" ] && break
  sleep 0.1
done
[ -n "$about" ] || fail "About did not open" 
check_eq "the About window at 200 %, centred on the monitor" "1351 760 1138 640" "$(geometry "$about")"
xdotool key --window "$about" Escape
[ "$(wait_windows 1 5)" -eq 1 ] || fail "About did not close"
menu $MENU_EXIT
wait_end 10

# --- 150 %
start_centred 144 150 "at 150 % the window is one and a half times the size, centred"
sleep 1.5
screenshot "$ROOT/scale150.png" && echo "note: screenshots in $ROOT/scale200.png and $ROOT/scale150.png"
menu $MENU_EXIT
wait_end 10

# --- a scale set for Qt alone is left out: at 96 dpi the window keeps its designed size
start_centred 96 100 "QT_SCALE_FACTOR changes nothing" QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2
read -r L T _ <<<"$(geometry)"
drag $((L + 115)) $((T + 60)) $((1000 + 115)) $((600 + 60))
check_eq "a drag moves it in device pixels" "1000 600 $W $H" "$(wait_geometry "1000 600 $W $H" 2)"
menu $MENU_EXIT
wait_end 10
check_eq "and the place saved is the window's own" "$(le32 1000) $(le32 600)" "$(settings_hex | cut -d' ' -f9-16)"
finish
