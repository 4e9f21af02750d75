#!/usr/bin/env bash
# Links and other users' files where the program writes or locks:
# - a settings file replaced by a link: Exit writes nothing through it, the link's target keeps
#   its bytes, and a file of our own takes the link's place;
# - without a runtime folder the lock lies in the shared temporary folder: a lock file planted
#   there by another user, or a link planted in its place, is neither taken, followed nor broken;
#   and while the program runs, another user can neither hold nor remove its lock.
PROGRAM=$1 SHIM=$2
. "$(dirname "$0")/faultlib.sh"

# --- settings file as a link
new_user
seed_settings "02 ff 00 01 0a 01 02 02 $(le32 100) $(le32 100) 01 00 00"
printf 'precious\n' >"$ROOT/victim"
ln -sf "$ROOT/victim" "$SETTINGS_FILE"
start_program "$PROGRAM" || finish
menu $MENU_EXIT "" 20 20
wait_end 10
check_eq "linked settings file: Exit ends the program" 0 "$END_CODE"
check_eq "linked settings file: the link's target is untouched" "precious" "$(cat "$ROOT/victim")"
[ -f "$SETTINGS_FILE" ] && [ ! -L "$SETTINGS_FILE" ] && pass "linked settings file: replaced by a file of our own" ||
  fail "linked settings file: $(ls -l "$SETTINGS_FILE")"
check_eq "linked settings file: the new file holds 19 bytes" 19 "$(stat -c %s "$SETTINGS_FILE")"

# --- lock in a shared temporary folder
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  echo "note: the lock cases need root to act as another user; skipped"
  finish
fi
SHARED=$ROOT/shared
mkdir -p "$SHARED"
chmod 1777 "$SHARED"
chmod 755 "$ROOT"
LOCK="$SHARED/Sorvane-$(id -u).lock"
OTHER=(setpriv --reuid 65534 --regid 65534 --clear-groups)

# Starts the program without a runtime folder, its temporary folder the shared one.
start_shared() {
  user_env
  env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin HOME="$USER_DIR/home" XDG_CONFIG_HOME="$USER_DIR/config" \
    TMPDIR="$SHARED" "$PROGRAM" >"$USER_DIR/output" 2>&1 &
  RUN_PID=$!
}

# A refused start ends at once, with code 0, without a window and without touching the settings.
expect_refused() { # case
  start_shared
  wait_end 10
  check_eq "$1: the program does not start" 0 "$END_CODE"
  [ -e "$SETTINGS_FILE" ] && fail "$1: a settings file was written" || pass "$1: no settings file"
}

new_user
"${OTHER[@]}" sh -c 'printf other >"$0"' "$LOCK"
expect_refused "another user's lock file"
check_eq "another user's lock file: still theirs, unchanged" "65534 other" "$(stat -c %u "$LOCK") $(cat "$LOCK")"
rm -f "$LOCK"

new_user
"${OTHER[@]}" ln -s "$ROOT/elsewhere" "$LOCK"
expect_refused "a link planted as the lock"
[ -e "$ROOT/elsewhere" ] && fail "a link planted as the lock: its target was created" ||
  pass "a link planted as the lock: nothing created where it points"
[ -L "$LOCK" ] && pass "a link planted as the lock: left in place" || fail "a link planted as the lock: removed"
rm -f "$LOCK"

new_user
start_shared
deadline=$((SECONDS + 15))
until [ -n "$(xdotool search --onlyvisible --pid "$RUN_PID" 2>/dev/null)" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
[ -e "$LOCK" ] || echo "note: no lock file; the program $(kill -0 "$RUN_PID" 2>/dev/null && echo runs || echo ended), output: $(cat "$USER_DIR/output")"
check_eq "own lock: a private file of ours" "$(id -u) 600" "$(stat -c '%u %a' "$LOCK")"
"${OTHER[@]}" flock -n "$LOCK" true 2>/dev/null && fail "own lock: another user could take it" ||
  pass "own lock: another user cannot take it"
"${OTHER[@]}" rm -f "$LOCK" 2>/dev/null
[ -f "$LOCK" ] && pass "own lock: another user cannot remove it" || fail "own lock: another user removed it"
kill -KILL "$RUN_PID"
wait_end 5
new_user
start_shared
sleep 1
if kill -0 "$RUN_PID" 2>/dev/null; then pass "after a kill: the next copy starts at once"; else
  fail "after a kill: the next copy did not start"
fi
kill -KILL "$RUN_PID" 2>/dev/null
wait_end 5
finish
