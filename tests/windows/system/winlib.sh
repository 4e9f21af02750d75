# Shared helpers for the tests that drive the Windows program under Wine, on an X display of
# their own. Sourced by each test script after setting:
#   PROGRAM  the program file (sorvane.exe)    PROBE  sorvane_probe.exe
#   RUN_DIR  the test run's folder, whose Wine prefix the test set-up made
# The Linux tests' helpers (the display, menu, geometry, drag, screenshots, ...) are shared: X
# windows are X windows, whoever made them.

set -u

if ! command -v wine >/dev/null; then
  echo "SKIP: wine is missing"
  exit 77
fi
if [ ! -f "$RUN_DIR/prefix/system.reg" ]; then
  echo "FAIL: no Wine prefix in $RUN_DIR (run the tests through ctest)"
  exit 1
fi

export WINEPREFIX=$RUN_DIR/prefix WINEDEBUG=-all HOME=$RUN_DIR/home
# No Mono or Gecko prompts, and no menu entries made on the host for Start-menu shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINE_USER=$(ls "$WINEPREFIX/drive_c/users" | grep -v -x Public | head -n1)
DOCUMENTS=$HOME/Documents

# A display of our own, so that nothing else on the machine's display disturbs the pointer, and
# a Wine session (wineserver) that starts with it and ends with the test, before the display.
OWN_DISPLAY_FROM=140
. "$(dirname "${BASH_SOURCE[0]}")/../../system/lib.sh"
wineserver -k 2>/dev/null

windows_cleanup() {
  wineserver -k 2>/dev/null
  cleanup
}
trap windows_cleanup EXIT

RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
MACHINE_RUN_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'

# A fresh user: an empty documents folder and no start entry.
new_user() {
  rm -rf "$DOCUMENTS"
  mkdir -p "$DOCUMENTS"
  SETTINGS_FILE="$DOCUMENTS/velkora/Sorvane/sorvane.ini"
  wine reg delete "$RUN_KEY" /v Sorvane /f >/dev/null 2>&1
  wine reg delete "$MACHINE_RUN_KEY" /v Sorvane /f >/dev/null 2>&1
  USER_DIR=$ROOT
}

# Starts the program; extra words form a wrapper command before it. The window is found by its
# process and title, as for the Linux program.
start_program() {
  local program=$1
  shift
  "$@" wine "$program" >"$ROOT/output" 2>&1 &
  RUN_PID=$!
  wait_program_window 30 "$ROOT/output"
}

# One word of the probe's account of a window: probe_value state topmost
probe_value() {
  wine "$PROBE" "$1" 2>/dev/null | tr ' ' '\n' | sed -n "s/^$2=//p" | tr -d '\r'
}

run_value() { # hive-key -> the Run value's data, or "(none)"
  local line
  line=$(wine reg query "$1" /v Sorvane 2>/dev/null | tr -d '\r' | grep 'REG_SZ')
  if [ -n "$line" ]; then sed 's/^ *Sorvane *REG_SZ *//' <<<"$line"; else echo "(none)"; fi
}
