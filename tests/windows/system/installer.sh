#!/usr/bin/env bash
# The installer, silently under Wine: for the current user into the user's own programs folder
# and for all users into Program Files, each with a Start-menu entry and an entry among the
# installed programs; the uninstaller takes all of it away again, the gadget's start entry
# included, and leaves the user's preferences.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3 BUILD_DIR=$4
. "$(dirname "$0")/winlib.sh"

INSTALLER=$(ls "$BUILD_DIR"/sorvane-*-setup.exe 2>/dev/null | head -n1)
if [ -z "$INSTALLER" ]; then
  fail "no installer in $BUILD_DIR"
  finish
fi
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvane'
C=$WINEPREFIX/drive_c

# The uninstaller hands its work to a copy of itself and leaves at once: its end is waited for by
# what it leaves behind.
gone() { # file seconds
  local deadline=$((SECONDS + $2))
  while [ -e "$1" ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
}

registry_value() { # key value -> data or "(none)"
  local line
  line=$(wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -E 'REG_(SZ|DWORD)')
  if [ -n "$line" ]; then sed -E "s/^ *$2 *REG_(SZ|DWORD) *//" <<<"$line"; else echo "(none)"; fi
}

exists() { [ -e "$1" ] && echo yes || echo no; }

check_install() { # mode hive folder start-menu-folder
  local mode=$1 hive=$2 folder=$3 menu=$4
  wine "$INSTALLER" /S "/$mode"
  check_eq "$mode: the program is installed" yes "$(exists "$folder/sorvane.exe")"
  check_eq "$mode: the installed program is the one built" "" "$(cmp "$PROGRAM" "$folder/sorvane.exe" 2>&1)"
  check_eq "$mode: an uninstaller lies beside it" yes "$(exists "$folder/uninstall.exe")"
  check_eq "$mode: a Start-menu entry" yes "$(exists "$menu/Sorvane.lnk")"
  check_eq "$mode: listed among the installed programs" "Sorvane" "$(registry_value "$hive\\$UNINSTALL_KEY" DisplayName)"
  check_eq "$mode: with its version" "1.20" "$(registry_value "$hive\\$UNINSTALL_KEY" DisplayVersion)"

  # Preferences and a start entry, as a user of the gadget would have them.
  seed_settings "02 ff 01 01 0a 01 02 02 00 00 00 00 00 00 00 00 01 00 00"
  wine reg add "$RUN_KEY" /v Sorvane /d "\"$(winepath -w "$folder/sorvane.exe")\"" /f >/dev/null
  wine "$folder/uninstall.exe" /S "/$mode"
  gone "$folder" 30
  check_eq "$mode: uninstalling removes the program" "no no" "$(exists "$folder/sorvane.exe") $(exists "$folder/uninstall.exe")"
  check_eq "$mode: and its folder" no "$(exists "$folder")"
  check_eq "$mode: and the Start-menu entry" no "$(exists "$menu/Sorvane.lnk")"
  check_eq "$mode: and the entry among the installed programs" "(none)" "$(registry_value "$hive\\$UNINSTALL_KEY" DisplayName)"
  check_eq "$mode: and the start-at-log-on value" "(none)" "$(run_value "$RUN_KEY")"
  check_eq "$mode: the user's preferences stay" yes "$(exists "$SETTINGS_FILE")"
}

new_user
check_install CurrentUser HKCU "$C/users/$WINE_USER/AppData/Local/Programs/Sorvane" \
  "$C/users/$WINE_USER/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
new_user
check_install AllUsers HKLM "$C/Program Files/Sorvane" "$C/ProgramData/Microsoft/Windows/Start Menu/Programs"

# Installing over a running gadget: it is asked to close, saves, and the new file takes its place.
new_user
start_program "$PROGRAM" || finish
wine "$INSTALLER" /S /CurrentUser
check_eq "a running gadget is closed by the installer" ended "$(kill -0 "$RUN_PID" 2>/dev/null && echo running || echo ended)"
check_eq "and saves its preferences as it goes" 19 "$(stat -c %s "$SETTINGS_FILE" 2>/dev/null || echo 0)"
wine "$C/users/$WINE_USER/AppData/Local/Programs/Sorvane/uninstall.exe" /S /CurrentUser
gone "$C/users/$WINE_USER/AppData/Local/Programs/Sorvane" 30
finish
