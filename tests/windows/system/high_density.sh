#!/usr/bin/env bash
# A desktop of 192 dots per inch (Wine's LogPixels) on a 3840 x 2160 screen: the program draws
# itself at twice the designed size rather than being enlarged by the system. First start: the
# window is the layout at scale 2, centred; the gauges are drawn at that size and the title at
# twice the point size; the About window is twice the designed size; Exit saves as ever.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
OWN_DISPLAY_SCREEN=3840x2160x24
. "$(dirname "$0")/winlib.sh"

DENSITY_KEY='HKCU\Control Panel\Desktop'
# The prefix serves the other tests after this one: its density goes back to Wine's own.
high_density_cleanup() {
  wine reg delete "$DENSITY_KEY" /v LogPixels /f >/dev/null 2>&1
  windows_cleanup
}
trap high_density_cleanup EXIT

new_user
wine reg add "$DENSITY_KEY" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
read -r SW SH <<<"$(screen_size)"
N=$(processor_count)
read -r W H <<<"$(expected_size "$N" 0 0 "$SW" "$SH" 200)"
LEFT=$(((SW - W) / 2)); [ $LEFT -lt 0 ] && LEFT=0
TOP=$(((SH - H) / 2)); [ $TOP -lt 0 ] && TOP=0

start_program "$PROGRAM" || finish
check_eq "the window is told the desktop's density and scales itself per monitor" "awareness=2 dpi=192" \
  "$(wine "$PROBE" state | tr -d '\r' | tr ' ' '\n' | grep -E '^(awareness|dpi)=' | tr '\n' ' ' | sed 's/ $//')"
check_eq "first start: centred, the layout at scale 2 for $N processors" "$LEFT $TOP $W $H" \
  "$(wait_geometry "$LEFT $TOP $W $H")"

# The gauges: the first dial's fan reaches across its whole cell of 460 pixels; at the designed
# size it would end near the middle.
deadline=$((SECONDS + 10))
until screenshot "$ROOT/screen.png" && [ "$(colour_at "$ROOT/screen.png" $((LEFT + 420)) $((TOP + 150)))" == blue ] ||
  [ $SECONDS -ge $deadline ]; do sleep 0.3; done
check_eq "the first dial is drawn at twice its size" "blue blue" \
  "$(colour_at "$ROOT/screen.png" $((LEFT + 40)) $((TOP + 150))) $(colour_at "$ROOT/screen.png" $((LEFT + 420)) $((TOP + 150)))"

# The title panel's text: the rows of the product's name, which differ from the band behind them.
text_rows() { # image crop-geometry
  convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[ ,:()]+' 'NR > 1 {
      if ($1 == 0) { r[$2] = $3; g[$2] = $4; b[$2] = $5; next }
      if (($3 - r[$2]) ^ 2 + ($4 - g[$2]) ^ 2 + ($5 - b[$2]) ^ 2 > 3600) { if (first == "") first = $2; last = $2 }
    } END { print (first == "" ? 0 : last - first + 1) }'
}
PANEL_HEIGHT=100
ROWS=$(text_rows "$ROOT/screen.png" "200x${PANEL_HEIGHT}+$LEFT+$((TOP + H - PANEL_HEIGHT))")
# 14 points at 96 dpi give capitals of about 13 rows; at twice the size about 27.
if [ "$ROWS" -ge 24 ] && [ "$ROWS" -le 32 ]; then pass "the title is twice the designed size ($ROWS rows)"; else
  fail "the title's text is $ROWS rows high, not about 27"; fi

# The About window, from the menu, at twice the designed 569 x 320.
MENU_OPENS_WINDOW=1 menu $MENU_ABOUT
deadline=$((SECONDS + 10))
until [ "$(probe_value about visible)" == 1 ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
check_eq "the About window is twice the designed size" "1138 640" \
  "$(probe_value about width) $(probe_value about height)"
xdotool key Escape
deadline=$((SECONDS + 5))
until [ "$(probe_value about visible)" == 0 ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done

menu $MENU_EXIT
wait_end 15
check_eq "Exit ends the program with code 0" 0 "$END_CODE"
check_eq "Exit writes the defaults and the window's place in device pixels" \
  "02 ff 00 01 0a 01 02 02 $(le32 "$LEFT") $(le32 "$TOP") 01 00 00" "$(settings_hex)"
finish
