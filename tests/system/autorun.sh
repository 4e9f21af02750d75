#!/usr/bin/env bash
# Auto Run from the menu keeps an autostart entry that starts exactly this program, even from a
# folder whose name needs quoting, and removes it again; the settings file stays the master. A
# machine-wide entry is the system's: it is hidden for the user, never changed or deleted.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

new_user
# A copy of the program in a folder with a space in its name: the entry must still name it.
mkdir -p "$ROOT/Gadget Folder"
cp "$PROGRAM" "$ROOT/Gadget Folder/sorvane"
COPY="$ROOT/Gadget Folder/sorvane"

# The program file named by an Exec line: the first argument, with the desktop entry's string
# escapes and its quoting rules undone.
exec_program() {
  local line value arg="" i c quoted=0
  line=$(grep -m1 '^Exec=' "$1") || return 1
  value=${line#Exec=}
  value=${value//\\\\/$'\x01'}
  value=${value//\\s/ }
  value=${value//$'\x01'/\\}
  for ((i = 0; i < ${#value}; i++)); do
    c=${value:i:1}
    if [ $quoted -eq 1 ]; then
      if [ "$c" == '"' ]; then
        quoted=0
      elif [ "$c" == '\' ]; then
        i=$((i + 1))
        arg+=${value:i:1}
      else
        arg+=$c
      fi
    elif [ "$c" == '"' ]; then
      quoted=1
    elif [ "$c" == ' ' ]; then
      break
    else
      arg+=$c
    fi
  done
  printf '%s\n' "${arg//%%/%}"
}

start_program "$COPY" || finish
[ -e "$AUTOSTART_FILE" ] && fail "an entry exists before Auto Run is chosen" || pass "no entry at first start"

menu $MENU_AUTORUN
if [ -f "$AUTOSTART_FILE" ]; then
  pass "Auto Run on writes the autostart entry"
  check_eq "the entry starts this program" "$COPY" "$(exec_program "$AUTOSTART_FILE")"
  grep -q '^Type=Application$' "$AUTOSTART_FILE" && pass "the entry is an application entry" ||
    fail "the entry has no Type=Application line: $(tr '\n' '|' <"$AUTOSTART_FILE")"
else
  fail "Auto Run on wrote no $AUTOSTART_FILE"
fi
menu $MENU_EXIT
wait_end 10
check_eq "Auto Run is saved as on" 01 "$(settings_hex | cut -d' ' -f3)"

# The setting is the master: an entry removed behind the program's back comes back at the start.
rm -f "$AUTOSTART_FILE"
start_program "$COPY" || finish
[ -f "$AUTOSTART_FILE" ] && pass "the start writes a missing entry again" || fail "the start did not restore the entry"
menu $MENU_AUTORUN
[ -e "$AUTOSTART_FILE" ] && fail "Auto Run off left the entry in place" || pass "Auto Run off removes the entry"
menu $MENU_EXIT
wait_end 10
check_eq "Auto Run is saved as off" 00 "$(settings_hex | cut -d' ' -f3)"

# A machine-wide entry, as an administrator installs one for everybody (the system's folders come
# from XDG_CONFIG_DIRS, as in a desktop session). The gadget runs as root here, which may write
# there; it must not all the same.
new_user
SYSTEM_ENTRY="$ROOT/etc-xdg/autostart/Sorvane.desktop"
mkdir -p "$(dirname "$SYSTEM_ENTRY")"
printf '[Desktop Entry]\nType=Application\nName=Sorvane\nExec=/usr/bin/sorvane\n' >"$SYSTEM_ENTRY"
cp "$SYSTEM_ENTRY" "$ROOT/system-entry.orig"
system_entry_kept() {
  cmp -s "$SYSTEM_ENTRY" "$ROOT/system-entry.orig" && pass "$1: the system's entry is unchanged" ||
    fail "$1: the system's entry was changed or removed"
}
hidden_for_user() {
  [ -f "$AUTOSTART_FILE" ] && grep -qx 'Hidden=true' "$AUTOSTART_FILE" && pass "$1: hidden for the user" ||
    fail "$1: no hiding entry in the user's folder ($(tr '\n' '|' <"$AUTOSTART_FILE" 2>/dev/null))"
}

# Auto Run is off in a fresh settings file, so the start switches the system's entry off.
start_program "$COPY" env XDG_CONFIG_DIRS="$ROOT/etc-xdg" || finish
hidden_for_user "the first start with Auto Run off"
system_entry_kept "the first start"
menu $MENU_AUTORUN
if [ -f "$AUTOSTART_FILE" ] && ! grep -q '^Hidden=' "$AUTOSTART_FILE"; then
  check_eq "Auto Run on: the user's own entry starts this program" "$COPY" "$(exec_program "$AUTOSTART_FILE")"
else
  fail "Auto Run on left no entry of the user's in force ($(tr '\n' '|' <"$AUTOSTART_FILE" 2>/dev/null))"
fi
system_entry_kept "Auto Run on"
menu $MENU_AUTORUN
hidden_for_user "Auto Run off"
system_entry_kept "Auto Run off"
menu $MENU_EXIT
wait_end 10
check_eq "Auto Run is saved as off" 00 "$(settings_hex | cut -d' ' -f3)"
finish
