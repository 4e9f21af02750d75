#!/usr/bin/env bash
# The Windows program under a known load. In a private mount namespace (root only) a counter file
# of our own stands at /proc/stat, where Wine's ntdll reads each processor's times, and the
# online-processor list says how many processors the system counts. Needles point where the
# percentages say, in the band colours of Color Hand; the title shows the mean. With more
# processors than the program supports it shows the window as designed, without gauges. A locked
# session or a display switched off holds the needles still until the screen can be seen again.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
. "$(dirname "$0")/winlib.sh"
. "$(dirname "$0")/../../system/fake_stat.sh"

if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "SKIP: needs root and mount namespaces"
  exit $SKIP
fi

FAKE=$ROOT/stat
ONLINE=$ROOT/online
LOADS=$ROOT/loads
start_with_fake_stat() { # processor count
  : >"$FAKE"
  echo "0-$(($1 - 1))" >"$ONLINE"
  write_stat "$FAKE" $(cat "$LOADS")
  feed_stat "$FAKE" "$LOADS" &
  HELPER_PIDS+=($!)
  # A Wine session of its own inside the namespace, so the program's processes all see the files.
  wineserver -k 2>/dev/null
  start_program "$PROGRAM" unshare -m sh -c \
    'mount --bind "$0" /proc/stat && mount --bind "$1" /sys/devices/system/cpu/online && shift && exec "$@"' \
    "$FAKE" "$ONLINE"
}

new_user
read -r SW SH <<<"$(screen_size)"
# Color Hand, the window at 100,100, everything else at its defaults.
seed_settings "02 ff 00 01 0a 02 02 02 $(le32 100) $(le32 100) 01 00 00"
LOAD=(10 60 90)
echo "${LOAD[*]}" >"$LOADS"
start_with_fake_stat 3 || finish
read -r W H <<<"$(expected_size 3 0 0 "$SW" "$SH")"
check_eq "three processors: one column of three gauges" "100 100 $W $H" "$(wait_geometry "100 100 $W $H")"

# The needle trails the measured value by a cycle and climbs from 0, so the picture is polled
# until it settles.
EXPECT=(grey orange red)
poll_screen 15 needles_show "${LOAD[0]}:${EXPECT[0]}" "${LOAD[1]}:${EXPECT[1]}" "${LOAD[2]}:${EXPECT[2]}"
for i in 0 1 2; do
  check_eq "gauge $i at ${LOAD[i]} %: needle along its angle" "${EXPECT[i]} ${EXPECT[i]} ${EXPECT[i]}" "${NEEDLES[i]}"
  mirrored=$(needle_colours "$ROOT/shot.png" 100 $((100 + 170 * i)) "${LOAD[i]}" mirror)
  case $mirrored in
    *grey* | *orange* | *red*) fail "gauge $i: needle colour on the mirrored angle ($mirrored)" ;;
    *) pass "gauge $i: the mirrored angle shows the dial ($mirrored)" ;;
  esac
done

# The title shows the mean (53 for 10, 60 and 90): its picture changes with another mean and
# comes back when every processor runs at 53 %.
title_crop "$ROOT/shot.png" "$ROOT/title-mean.png"
echo "20 20 20" >"$LOADS"
poll_screen 8 title_differs "$ROOT/title-mean.png" "$ROOT/title-other.png" && pass "the title changes with the load" ||
  fail "the title did not change with the load"
echo "53 53 53" >"$LOADS"
poll_screen 8 title_matches "$ROOT/title-mean.png" "$ROOT/title-53.png" &&
  pass "the title of 10, 60 and 90 % reads as that of 53 %" ||
  fail "the title of 10, 60 and 90 % differs from the title at 53 % on every processor"

# A locked session or a display switched off hides the gauges: the needles stay where they were
# while the load changes, and move to it once the screen can be seen again. The messages are sent
# as the system would send them, which Wine itself does not. A dimmed display is still seen.
AT_LOAD=("${LOAD[0]}:${EXPECT[0]}" "${LOAD[1]}:${EXPECT[1]}" "${LOAD[2]}:${EXPECT[2]}")
needles_stay() { # what usage:colour... : the needles still show these a while after the load changed
  local what=$1
  shift
  sleep 3
  poll_screen 0 needles_show "$@" && pass "$what: nothing is drawn" || fail "$what: the needles moved (${NEEDLES[*]})"
}
echo "${LOAD[*]}" >"$LOADS"
poll_screen 10 needles_show "${AT_LOAD[@]}" || fail "the needles did not come back to ${LOAD[*]} (${NEEDLES[*]})"
wine "$PROBE" session lock || fail "the session's lock could not be sent"
echo "90 90 90" >"$LOADS"
needles_stay "session locked" "${AT_LOAD[@]}"
wine "$PROBE" display off || fail "the display's state could not be sent"
wine "$PROBE" session unlock || fail "the session's unlock could not be sent"
needles_stay "unlocked with the display off" "${AT_LOAD[@]}"
wine "$PROBE" display on || fail "the display's state could not be sent"
poll_screen 10 needles_show 90:red 90:red 90:red && pass "display on: the needles show the load again" ||
  fail "display on: the needles did not follow the load (${NEEDLES[*]})"
wine "$PROBE" display off
echo "${LOAD[*]}" >"$LOADS"
needles_stay "display off" 90:red 90:red 90:red
wine "$PROBE" display dimmed || fail "the display's state could not be sent"
poll_screen 10 needles_show "${AT_LOAD[@]}" && pass "display dimmed: still seen, the needles follow the load" ||
  fail "display dimmed: the needles did not follow the load (${NEEDLES[*]})"
kill -KILL "$RUN_PID"
wait_end 5 2>/dev/null
for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
HELPER_PIDS=()

# More processors than the program supports: the window as designed, without gauges; a close
# request still saves, with the designed place.
new_user
echo "$(printf '5 %.0s' $(seq 72))" >"$LOADS"
STAT_USER=() STAT_IDLE=()
start_with_fake_stat 72 || finish
check_eq "72 processors: the designed window at the screen's corner" "0 0 577 532" "$(wait_geometry "0 0 577 532")"
sleep 1.5
screenshot "$ROOT/shot.png"
check_eq "72 processors: no gauge is drawn above the title panel" 0 \
  "$(convert "$ROOT/shot.png" -crop 577x482+0+0 +repage -format '%[fx:round(255*maxima)]' info:)"
# Its bare background takes a double-click: the gadget is minimised, and a close request then
# saves the place it comes back to, not the minimised window's far-off one.
xdotool mousemove 200 200 click --repeat 2 --delay 80 1
deadline=$((SECONDS + 5))
until [ "$(probe_value state iconic)" == 1 ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
check_eq "72 processors: a double-click on the bare window minimises it" 1 "$(probe_value state iconic)"
wine "$PROBE" close || fail "WM_CLOSE could not be sent"
wait_end 15
check_eq "72 processors: closing saves the defaults with the designed place" \
  "02 ff 00 01 0a 01 02 02 00 00 00 00 00 00 00 00 01 00 00" "$(settings_hex)"
finish
