#!/usr/bin/env bash
# SIGTERM arriving while a menu command waits for the frame tick to reach a cycle's start: the
# settings are saved once and the program ends. At 2 frames a second the command waits up to
# half a second, so a signal sent right after it lands inside the wait; a few rounds make sure.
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
  check_eq "round $round: the settings are saved once" "rename 0" "$(cat "$LOG" 2>/dev/null)"
  # The command changes the record before it waits, so the scale is saved shown when the signal
  # came inside the wait and hidden when it came first.
  saved=$(settings_hex)
  case $saved in
    "02 ff 00 01 02 01 02 02 $(le32 100) $(le32 100) 01 0"[01]" 00")
      pass "round $round: the file holds the settings at the signal ($saved)" ;;
    *) fail "round $round: unexpected settings file: $saved" ;;
  esac
done
finish
