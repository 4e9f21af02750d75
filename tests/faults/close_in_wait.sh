#!/usr/bin/env bash
# SIGTERM arriving right after a menu command whose redrawing waits for the frame tick to reach a
# cycle's start (up to half a second at 2 frames a second): the program ends, the command's change
# was written as it was made, the end writes once more, and nothing is written twice over or
# left half done. A few rounds with different timings make sure.
PROGRAM=$1 SHIM=$2
. "$(dirname "$0")/faultlib.sh"

LOG=$ROOT/renames
for round in 1 2 3; do
  new_user
  # 2 frames a second, the window at 100,100, the scale hidden.
  seed_settings "02 ff 00 01 02 01 02 02 $(le32 100) $(le32 100) 01 00 00"
  rm -f "$LOG"
  start_program "$PROGRAM" env LD_PRELOAD="$SHIM" SORVANE_FAULT_RENAME_LOG="$LOG" || finish
  sleep $((round % 2)).$((round * 3))
  read -r left top _ <<<"$(geometry)"
  xdotool mousemove $((left + 20)) $((top + 20)) click 3
  wait_popup open 3 || { fail "round $round: the menu did not open"; continue; }
  # Scale > Show redraws the faces, which first waits for the cycle's start.
  xdotool key --delay 30 Down Down Down Down Right Return
  kill -TERM "$RUN_PID"
  wait_end 10
  check_eq "round $round: the program ends on SIGTERM" 0 "$END_CODE"
  # One write at the end, and before it one for the command when it came before the signal.
  renames=$(tr '\n' ' ' <"$LOG" 2>/dev/null)
  saved=$(settings_hex)
  case "$renames|$saved" in
    "rename 0 |02 ff 00 01 02 01 02 02 $(le32 100) $(le32 100) 01 00 00" | \
    "rename 0 rename 0 |02 ff 00 01 02 01 02 02 $(le32 100) $(le32 100) 01 01 00")
      pass "round $round: the file holds the settings at the signal ($renames: $saved)" ;;
    *) fail "round $round: unexpected writes or file: $renames: $saved" ;;
  esac
done
finish
