# What the real-program scripts under with_sway.sh share: checks, a private home and runtime
# folder, the program started and ended, the settings file written, and where the gadget shows.
# Sourced with PROGRAM set.
set -u
FAILURES=0
pass() { echo "ok: $1"; }
fail() { echo "FAILED: $1"; FAILURES=$((FAILURES + 1)); }
check_eq() { # what expected actual
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
}

WORK=$(mktemp -d /tmp/sorvane-wayland-run.XXXXXX)
chmod 700 "$WORK"
mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
SETTINGS_FILE=$WORK/home/Documents/velkora/Sorvane/sorvane.ini
RUN_PID=
TERMINAL_PID=
cleanup() {
  [ -n "$RUN_PID" ] && kill "$RUN_PID" 2>/dev/null
  [ -n "$TERMINAL_PID" ] && kill "$TERMINAL_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

run_env=(env HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/home/.config")
start_program() {
  "${run_env[@]}" "$PROGRAM" >"$WORK/output" 2>&1 &
  RUN_PID=$!
}
# Ends the program with SIGTERM, as the session does; its status in END_STATUS.
end_program() {
  kill -TERM "$RUN_PID" 2>/dev/null
  END_STATUS=0
  wait "$RUN_PID" || END_STATUS=$?
  RUN_PID=
}

le32() {
  local v=$(($1 & 0xffffffff))
  printf '%02x %02x %02x %02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
}
save_settings() { # opacity (hex) stay-on-top (hex) left top (logical)
  mkdir -p "$(dirname "$SETTINGS_FILE")"
  echo "02 $1 00 $2 0a 01 02 02 $(le32 "$3") $(le32 "$4") 01 00 00" | xxd -r -p >"$SETTINGS_FILE"
}
save_place() { save_settings ff 01 "$1" "$2"; }
place_of_saved() { # the two position fields, as "left top"
  od -An -v -t d4 -j 8 -N 8 "$SETTINGS_FILE" | tr -s ' ' | sed 's/^ //; s/ $//'
}

# Where the gadget shows on an output: "width height left top" in the output's device pixels, of
# everything that is not the magenta wallpaper, or "none"; waits until that is the expected
# answer or 10 s.
SHOT=$WORK/shot.png
window_on() { # output expected
  local found=""
  for _ in $(seq 50); do
    grim -o "$1" "$SHOT" 2>/dev/null &&
      found=$(convert "$SHOT" -bordercolor '#ff00ff' -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null |
        awk '{ sub(/^\+/, "", $3); sub(/^\+/, "", $4); if ($3 < 1) print "none"; else print $1, $2, $3 - 1, $4 - 1 }')
    [ "$found" = "$2" ] && break
    sleep 0.2
  done
  echo "$found"
}

finish() {
  [ "$FAILURES" = 0 ] && echo "all passed" || echo "$FAILURES failed"
  [ "$FAILURES" = 0 ]
}
