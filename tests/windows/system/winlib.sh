# Shared helpers for the tests that drive the Windows program under Wine, on an X display of
# their own. Sourced by each test script after setting:
#   PROGRAM  the program file (sorvane.exe)    PROBE  sorvane_probe.exe
#   RUN_DIR  the test run's folder, whose Wine prefix the test set-up made
# The Linux tests' helpers (menu, geometry, drag, screenshots, ...) are shared: X windows are X
# windows, whoever made them.

set -u

if ! command -v wine >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "SKIP: wine or Xvfb is missing"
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
# a Wine session (wineserver) that starts with it and ends with the test.
XVFB_PID=
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    break
  fi
done
wineserver -k 2>/dev/null

. "$(dirname "${BASH_SOURCE[0]}")/../../system/lib.sh"

windows_cleanup() {
  cleanup
  wineserver -k 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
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
  RUN_WIN=
  local deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do
    RUN_WIN=$(xdotool search --onlyvisible --pid "$RUN_PID" --name '^Sorvane$' 2>/dev/null | head -n1)
    [ -n "$RUN_WIN" ] && return 0
    kill -0 "$RUN_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "the program's window did not appear (output: $(tr '\n' ' ' <"$ROOT/output"))"
  return 1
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
