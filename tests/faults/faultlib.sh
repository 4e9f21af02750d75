# Helpers of the fault tests, on top of the system tests' own (sourced with PROGRAM and SHIM set).
. "$(dirname "${BASH_SOURCE[0]}")/../system/lib.sh"

# An X server resets when its last client leaves, and refuses connections while it does; the
# programs here come and go, so one quiet client stays connected for the whole test.
xev -root -event property >/dev/null 2>&1 &
HELPER_PIDS+=($!)

need_root_namespaces() {
  if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
    echo "SKIP: needs root and mount namespaces"
    exit $SKIP
  fi
}

# A counter file that stands at /proc/stat. Every processor advances by 100 ticks per write, of
# which its load's share is busy; a load of "off" leaves its line out, as the kernel does for an
# offline processor. The file keeps one length (padded with a line the program ignores) and is
# overwritten in place, so a reader never meets a short or empty file.
FAULT_STAT_SIZE=16384
F_USER=()
F_IDLE=()
write_loads() { # file load...
  local file=$1 i=0 u text=""
  shift
  text=$'cpu  0 0 0 0 0 0 0 0 0 0\n'
  for u in "$@"; do
    F_USER[i]=${F_USER[i]:-100000000}
    F_IDLE[i]=${F_IDLE[i]:-100000000}
    if [ "$u" != off ]; then
      F_USER[i]=$((F_USER[i] + u))
      F_IDLE[i]=$((F_IDLE[i] + 100 - u))
      text+=$(printf 'cpu%d %d 0 0 %d 0 0 0 0 0 0' "$i" "${F_USER[i]}" "${F_IDLE[i]}")$'\n'
    fi
    i=$((i + 1))
  done
  text+=$'intr 0\nctxt 0\n'
  printf '%s%-*s\n' "$text" $((FAULT_STAT_SIZE - ${#text} - 1)) pad 1<>"$file"
}

# Keeps advancing the file from the loads in a second file, which may change at any time.
feed_loads() { # file loads-file
  while :; do
    # shellcheck disable=SC2046
    write_loads "$1" $(cat "$2")
    sleep 0.2
  done
}

# Starts the program in a private mount namespace where $FAKE stands at /proc/stat; extra words
# go before the program's environment (for instance the preloaded shim).
start_with_loads() { # loads... (first loads written before the start)
  : >"$FAKE"
  F_USER=() F_IDLE=()
  echo "$*" >"$LOADS"
  write_loads "$FAKE" "$@"
  feed_loads "$FAKE" "$LOADS" &
  HELPER_PIDS+=($!)
  start_program "$PROGRAM" "${PRELOAD[@]}" unshare -m sh -c 'mount --bind "$0" /proc/stat && exec "$1"' "$FAKE"
}
PRELOAD=()

# Presses Return in the program's message box (its visible window other than the main one).
answer_message_box() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$RUN_PID" 2>/dev/null); do
    [ "$w" == "$RUN_WIN" ] && continue
    xdotool windowfocus --sync "$w" 2>/dev/null
    xdotool key Return
    return 0
  done
  return 1
}
