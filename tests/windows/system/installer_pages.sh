#!/usr/bin/env bash
# The installer's pages under Wine show the program's own pictures: the header picture beside
# each page's title and the tall picture of the finish page are what resources/artwork/installer
# holds (Wine's dialog may be wider than Windows' and stretch them a little, so they are compared
# after the same stretch), never the installer system's stock ones.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3 BUILD_DIR=$4
. "$(dirname "$0")/winlib.sh"

INSTALLER=$(ls "$BUILD_DIR"/sorvane-*-setup.exe 2>/dev/null | head -n1)
if [ -z "$INSTALLER" ]; then
  fail "no installer in $BUILD_DIR"
  finish
fi
PICTURES=$(dirname "$0")/../../../resources/artwork/installer
FOLDER=$WINEPREFIX/drive_c/users/$WINE_USER/AppData/Local/Programs/Sorvane

# How far the band runs from a point of the window: right along a row, down a column, both clear
# of the emblem. The band is dark blue, the pages around it white or grey.
band_run() { # image x y right|down limit
  local geometry
  if [ "$4" == right ]; then geometry="${5}x1+$2+$3"; else geometry="1x$5+$2+$3"; fi
  convert "$1" -crop "$geometry" +repage -depth 8 txt:- |
    awk -F'[ ,:()]+' -v down="$([ "$4" == down ] && echo 1 || echo 0)" \
      'NR > 1 && !($3 < 60 && $5 > 40 && $5 < 130) { print down ? $2 : $1; found = 1; exit }
       END { if (!found) print -1 }'
}

# The root-mean-square difference (0 to 1) between the picture at the window's top-left corner
# and a picture file stretched to the size it has there.
picture_difference() { # image left top width height file
  convert "$1" -crop "$4x$5+$2+$3" +repage "$ROOT/shown.png"
  convert "$6" -resize "$4x$5!" "$ROOT/expected.png"
  compare -metric RMSE "$ROOT/shown.png" "$ROOT/expected.png" null: 2>&1 | sed -E 's/.*\((.*)\)/\1/'
}

close_enough() { awk -v d="$1" 'BEGIN { exit !(d >= 0 && d < 0.03) }' && echo yes || echo "no ($1)"; }

new_user
wine "$INSTALLER" >"$ROOT/output" 2>&1 &
RUN_PID=$!
deadline=$((SECONDS + 30))
until WIN=$(xdotool search --onlyvisible --name '^Sorvane 1\.20 Setup' 2>/dev/null | head -n1) && [ -n "$WIN" ] ||
  [ $SECONDS -ge $deadline ]; do sleep 0.2; done
if [ -z "$WIN" ]; then
  fail "the installer shows no window"
  finish
fi
eval "$(xdotool getwindowgeometry --shell "$WIN")"
LEFT=$X TOP=$Y

# The band at the window's top-left on a page: the header picture beside the title (measured
# across row 1 of the window), or the finish page's tall picture (across row 20). Polls the
# screen until it shows a band at least min-width x min-height there, then compares it with file.
check_band_picture() { # what row min-width min-height seconds file shot
  local what=$1 row=$2 min_width=$3 min_height=$4 seconds=$5 file=$6 shot=$7 width height found=
  local deadline=$((SECONDS + seconds))
  while :; do
    if screenshot "$shot"; then
      width=$(band_run "$shot" "$LEFT" $((TOP + row)) right "$WIDTH")
      height=$(band_run "$shot" $((LEFT + 5)) "$TOP" down "$HEIGHT")
      [ "$width" -ge "$min_width" ] && [ "$height" -ge "$min_height" ] && found=yes && break
    fi
    [ $SECONDS -ge $deadline ] && break
    sleep 0.3
  done
  if [ -z "$found" ]; then
    fail "no $what of the band's colours at the page's top-left"
    return
  fi
  pass "the page shows a $what of ${width}x$height"
  check_eq "it is the program's $what" yes \
    "$(close_enough "$(picture_difference "$shot" "$LEFT" "$TOP" "$width" "$height" "$file")")"
}

# The first page: the header picture fills the top-left of the window, beside the page's title.
check_band_picture "header picture" 1 150 57 15 "$PICTURES/header.bmp" "$ROOT/first.png"

# Next, Install: the finish page shows the tall picture down the window's left side.
xdotool key Return
deadline=$((SECONDS + 10))
until screenshot "$ROOT/second.png" && ! compare -metric AE "$ROOT/first.png" "$ROOT/second.png" null: 2>/dev/null ||
  [ $SECONDS -ge $deadline ]; do sleep 0.2; done
xdotool key Return
check_band_picture "side picture" 20 164 314 30 "$PICTURES/side.bmp" "$ROOT/finish.png"

# The gadget is not started ("Run" unticked), and the installer ends with Finish.
xdotool key space Return
wait_end 15
check_eq "Finish ends the installer with code 0" 0 "$END_CODE"
check_eq "the program was installed" yes "$([ -e "$FOLDER/sorvane.exe" ] && echo yes || echo no)"
if [ -e "$FOLDER/uninstall.exe" ]; then
  wine "$FOLDER/uninstall.exe" /S /CurrentUser
  deadline=$((SECONDS + 30))
  while [ -e "$FOLDER" ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
fi
finish
