#!/usr/bin/env bash
# A desktop of 192 dots per inch (Wine's LogPixels) on a 3840 x 2160 screen: the program draws
# itself at twice the designed size rather than being enlarged by the system. First start: the
# window is the layout at scale 2, centred; the gauges are drawn at that size and the title at
# twice the point size; the About window is twice the designed size. A move to a monitor of
# 96 dpi and back lays it out and draws it at each scale. Exit saves as ever.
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

# The gauges and the title as drawn at a scale (percent): the first dial's fan reaches across its
# whole cell, which at another scale it would not; the product's name in the panel is as high as
# 14 points at that scale (capitals of about 13 rows at 100 %).
text_rows() { # image crop-geometry: the rows that differ from the band behind them
  convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[ ,:()]+' 'NR > 1 {
      if ($1 == 0) { r[$2] = $3; g[$2] = $4; b[$2] = $5; next }
      if (($3 - r[$2]) ^ 2 + ($4 - g[$2]) ^ 2 + ($5 - b[$2]) ^ 2 > 3600) { if (first == "") first = $2; last = $2 }
    } END { print (first == "" ? 0 : last - first + 1) }'
}
check_drawn_at() { # percent left top height
  local pct=$1 left=$2 top=$3 height=$4 fan rows deadline panel
  local near=$((left + 20 * pct / 100)) far=$((left + 210 * pct / 100)) y=$((top + 60 * pct / 100))
  deadline=$((SECONDS + 10))
  until screenshot "$ROOT/screen.png" && fan="$(colour_at "$ROOT/screen.png" $near $y) $(colour_at "$ROOT/screen.png" $far $y)" &&
    [ "$fan" == "blue blue" ] || [ $SECONDS -ge $deadline ]; do sleep 0.3; done
  check_eq "at $pct %: the first dial spans its cell" "blue blue" "$fan"
  panel=$((50 * pct / 100))
  rows=$(text_rows "$ROOT/screen.png" "$((200 * pct / 100))x$panel+$left+$((top + height - panel))")
  local low=$((11 * pct / 100)) high=$((16 * pct / 100))
  if [ "$rows" -ge $low ] && [ "$rows" -le $high ]; then pass "at $pct %: the title is $rows rows high"; else
    fail "at $pct %: the title's text is $rows rows high, not $low to $high"; fi
}
check_drawn_at 200 "$LEFT" "$TOP" "$H"

# The About window, from the menu, at twice the designed 569 x 320.
MENU_OPENS_WINDOW=1 menu $MENU_ABOUT
deadline=$((SECONDS + 10))
until [ "$(probe_value about visible)" == 1 ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
check_eq "the About window is twice the designed size" "1138 640" \
  "$(probe_value about width) $(probe_value about height)"
xdotool key Escape
deadline=$((SECONDS + 5))
until [ "$(probe_value about visible)" == 0 ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done

# Moved to a monitor of 96 dpi and back, as Windows tells it: laid out, drawn and placed anew at
# each scale, where the system suggests.
read -r W1 H1 <<<"$(expected_size "$N" 0 0 "$SW" "$SH" 100)"
wine "$PROBE" dpi-changed 96 100 120 $((100 + W1)) $((120 + H1))
check_eq "at 96 dpi the window is the designed layout where suggested" "100 120 $W1 $H1" \
  "$(wait_geometry "100 120 $W1 $H1")"
check_drawn_at 100 100 120 "$H1"
wine "$PROBE" dpi-changed 192 200 300 $((200 + W)) $((300 + H))
check_eq "back at 192 dpi, twice the size again where suggested" "200 300 $W $H" "$(wait_geometry "200 300 $W $H")"
check_drawn_at 200 200 300 "$H"

menu $MENU_EXIT
wait_end 15
check_eq "Exit ends the program with code 0" 0 "$END_CODE"
check_eq "Exit writes the defaults and the window's place in device pixels" \
  "02 ff 00 01 0a 01 02 02 $(le32 200) $(le32 300) 01 00 00" "$(settings_hex)"
finish
