#!/usr/bin/env bash
# The program under a known load: its own counter file stands at /proc/stat in a private mount
# namespace (root only). Needles point where the percentages say, in the band colours of Color
# Hand; the title shows the mean. With more processors than it supports it shows no gauges.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/fake_stat.sh"

if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "SKIP: needs root and mount namespaces"
  exit $SKIP
fi

FAKE=$ROOT/stat
LOADS=$ROOT/loads
start_with_fake_stat() {
  : >"$FAKE"
  write_stat "$FAKE" $(cat "$LOADS")
  feed_stat "$FAKE" "$LOADS" &
  HELPER_PIDS+=($!)
  start_program "$PROGRAM" unshare -m sh -c 'mount --bind "$0" /proc/stat && exec "$1"' "$FAKE"
}

new_user
read -r SW SH <<<"$(screen_size)"
# Color Hand, the window at 100,100, everything else at its defaults.
seed_settings "02 ff 00 01 0a 02 02 02 $(le32 100) $(le32 100) 01 00 00"
LOAD=(10 60 90)
echo "${LOAD[*]}" >"$LOADS"
start_with_fake_stat || finish
read -r W H <<<"$(expected_size 3 0 0 "$SW" "$SH")"
check_eq "three processors: one column of three gauges" "100 100 $W $H" "$(wait_geometry "100 100 $W $H")"

# The needle trails the measured value by a cycle and climbs from 0, so the picture is polled
# until it settles.
EXPECT=(grey orange red)
poll_screen 10 needles_show "${LOAD[0]}:${EXPECT[0]}" "${LOAD[1]}:${EXPECT[1]}" "${LOAD[2]}:${EXPECT[2]}"
for i in 0 1 2; do
  check_eq "gauge $i at ${LOAD[i]} %: needle along its angle" "${EXPECT[i]} ${EXPECT[i]} ${EXPECT[i]}" "${NEEDLES[i]}"
  mirrored=$(needle_colours "$ROOT/shot.png" 100 $((100 + 170 * i)) "${LOAD[i]}" mirror)
  case $mirrored in
    *grey* | *orange* | *red*) fail "gauge $i: needle colour on the mirrored angle ($mirrored)" ;;
    *) pass "gauge $i: the mirrored angle shows the dial ($mirrored)" ;;
  esac
done
cp "$ROOT/shot.png" "$ROOT/load-shot.png"

# The title shows the mean (53 for 10, 60 and 90). Its picture must change with another mean and
# come back when every processor runs at 53 %.
title_crop "$ROOT/shot.png" "$ROOT/title-mean.png"
echo "20 20 20" >"$LOADS"
poll_screen 6 title_differs "$ROOT/title-mean.png" "$ROOT/title-other.png" && pass "the title changes with the load" ||
  fail "the title did not change with the load"
echo "53 53 53" >"$LOADS"
poll_screen 6 title_matches "$ROOT/title-mean.png" "$ROOT/title-53.png" &&
  pass "the title of 10, 60 and 90 % reads as that of 53 %" ||
  fail "the title of 10, 60 and 90 % differs from the title at 53 % on every processor"
kill -KILL "$RUN_PID"
wait_end 5 2>/dev/null
for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
HELPER_PIDS=()

# More processors than the program supports: the window stays as designed, without gauges, and
# Exit still saves, with the designed place.
new_user
echo "$(printf '5 %.0s' $(seq 72))" >"$LOADS"
STAT_USER=() STAT_IDLE=()
start_with_fake_stat || finish
check_eq "72 processors: the designed window at the screen's corner" "0 0 577 532" "$(wait_geometry "0 0 577 532")"
sleep 1.5
screenshot "$ROOT/shot.png"
check_eq "72 processors: no gauge is drawn above the title panel" 0 \
  "$(convert "$ROOT/shot.png" -crop 577x482+0+0 +repage -format '%[fx:round(255*maxima)]' info:)"
menu $MENU_EXIT "" 200 200
wait_end 10
check_eq "72 processors: Exit saves the defaults with the designed place" \
  "02 ff 00 01 0a 01 02 02 00 00 00 00 00 00 00 00 01 00 00" "$(settings_hex)"
finish
