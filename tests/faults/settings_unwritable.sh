#!/usr/bin/env bash
# The settings folder becomes read-only, or its disk fills up, while the program runs: at Exit
# the user is shown why the save failed, the previous settings file stays whole, nothing is left
# behind, and the program still ends. Each case runs in a private mount namespace kept by a
# holder process, so that the folder can be inspected after the program has gone.
PROGRAM=$1 SHIM=$2
. "$(dirname "$0")/faultlib.sh"
need_root_namespaces

# The window is unplaced in the old file (-1, -1): any save would write where it stands now.
OLD="02 ff 00 01 0a 01 02 02 $(le32 -1) $(le32 -1) 01 00 00"
HOLDER=

# Starts a holder of a new mount namespace that runs the given set-up first.
start_holder() { # setup-script
  unshare -m --propagation private sh -c "$1"' && echo ready && exec sleep 600' >"$ROOT/holder" 2>&1 &
  HOLDER=$!
  HELPER_PIDS+=($HOLDER)
  local deadline=$((SECONDS + 5))
  until grep -q ready "$ROOT/holder" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && { fail "the namespace could not be set up: $(cat "$ROOT/holder")"; return 1; }
    sleep 0.05
  done
}

inside() { nsenter -t "$HOLDER" -m -- "$@"; }

# Exit while the save cannot succeed: a message box, then the end once it is answered.
exit_with_failed_save() { # case
  menu $MENU_EXIT "" 20 20
  if [ "$(wait_windows 2 10)" -eq 2 ]; then
    pass "$1: the failed save is shown to the user"
  else
    fail "$1: no message about the failed save"
  fi
  wait_end 1
  check_eq "$1: the program waits for the message to be read" running "$END_CODE"
  answer_message_box
  wait_end 10
  check_eq "$1: the program ends after the message" 0 "$END_CODE"
}

# A new user whose settings folder turns read-only once the program has started.
start_read_only() {
  new_user
  seed_settings "$OLD"
  DIR=$(dirname "$SETTINGS_FILE")
  start_holder "mount --bind '$DIR' '$DIR'" || finish
  start_program "$PROGRAM" nsenter -t "$HOLDER" -m -- || finish
  inside mount -o remount,bind,ro "$DIR"
}

folder_state() { # what the settings folder holds, as seen in the holder's namespace
  inside sh -c 'cd "$0" && for f in *; do printf "%s " "$f"; done' "$(dirname "$SETTINGS_FILE")"
}

# --- read-only folder
start_read_only
exit_with_failed_save "read-only folder"
check_eq "read-only folder: the old settings are intact" "$OLD" "$(settings_hex)"
check_eq "read-only folder: nothing else in the folder" "sorvane.ini " "$(folder_state)"
kill "$HOLDER" 2>/dev/null

# --- read-only folder, and the session ends it with SIGTERM: nobody waits for a message
start_read_only
kill -TERM "$RUN_PID"
wait_end 10
check_eq "SIGTERM with a failed save: the program ends at once, with status 1" 1 "$END_CODE"
grep -q "could not be saved" "$USER_DIR/output" && pass "SIGTERM with a failed save: said on standard error" ||
  fail "SIGTERM with a failed save: nothing on standard error ($(tr '\n' ' ' <"$USER_DIR/output"))"
check_eq "SIGTERM with a failed save: the old settings are intact" "$OLD" "$(settings_hex)"
kill "$HOLDER" 2>/dev/null

# --- Exit with a failed save shows the message; a signal meanwhile ends the program at once
start_read_only
menu $MENU_EXIT "" 20 20
[ "$(wait_windows 2 10)" -eq 2 ] && pass "Exit: the failed save is shown" || fail "Exit: no message about the failed save"
kill -TERM "$RUN_PID"
wait_end 5
check_eq "a signal while the message waits ends the program, with status 1" 1 "$END_CODE"
kill "$HOLDER" 2>/dev/null

# --- full disk: a small memory file system over the settings folder, filled before Exit
new_user
seed_settings "$OLD"
DIR=$(dirname "$SETTINGS_FILE")
cp "$SETTINGS_FILE" "$ROOT/old.ini"
start_holder "mount -t tmpfs -o size=64k tmpfs '$DIR' && cp '$ROOT/old.ini' '$DIR/sorvane.ini'" || finish
start_program "$PROGRAM" nsenter -t "$HOLDER" -m -- || finish
inside sh -c 'cat /dev/zero >"$0/fill" 2>/dev/null; true' "$DIR"
exit_with_failed_save "full disk"
check_eq "full disk: the old settings are intact" "$OLD" \
  "$(inside od -An -v -tx1 "$DIR/sorvane.ini" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
check_eq "full disk: no temporary file left behind" "fill sorvane.ini " "$(folder_state)"

# Room again: the next run saves normally.
inside rm -f "$DIR/fill"
start_program "$PROGRAM" nsenter -t "$HOLDER" -m -- || finish
menu $MENU_EXIT "" 20 20
wait_end 10
check_eq "with room again: Exit ends without a message" 0 "$END_CODE"
NEW=$(inside od -An -v -tx1 "$DIR/sorvane.ini" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$NEW" != "$OLD" ] && [ "$(wc -w <<<"$NEW")" -eq 19 ] && pass "with room again: the settings are written ($NEW)" ||
  fail "with room again: the file was not rewritten ($NEW)"
finish
