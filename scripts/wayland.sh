# Headless Wayland compositors for the tests and the benchmarks, each with a runtime folder of its
# own under ${SORVANE_WAYLAND_TMP:-/tmp}: sway (it offers layer-shell; it refuses to run as root, so
# run as root it runs as an ordinary user made for it, SORVANE_SWAY_USER or sorvane-sway) and
# weston's headless backend (no layer-shell). Sourced (bash).
#
#   start_headless_sway WxH[@SCALE][+X+Y]...   one output per word (a word without a place goes
#                        right of the one before); sets SWAY_PID, SWAY_DIR, SWAY_OUTPUTS (their
#                        names, HEADLESS-1...) and exports XDG_RUNTIME_DIR, WAYLAND_DISPLAY (the
#                        socket's full path) and SWAYSOCK for clients of the caller's own user;
#                        SWAY_CONFIG_EXTRA, when set, holds more lines for sway's configuration
#                        (a wallpaper: output * bg #ff00ff solid_color)
#   sway_repaint [OUTPUT...]   repaints outputs (all by default): sway 1.7 leaves stale copies of a
#                        moved layer surface on an output at scale 2 until it is repainted. The
#                        keyboard stays where it is; the pointer leaves the surface under it and
#                        enters it again at the same point (once per output repainted)
#   sway_shot FILE [OUTPUT | "X,Y WxH"]   a grim screenshot, after a repaint (of that output
#                        only, for one): all outputs, one (in its device pixels) or a region of the
#                        layout (logical coordinates). The pointer is drawn into the picture: move
#                        it off what is looked at. SWAY_SHOT_REPAINT=0 leaves the repaint out
#   shot_box FILE [COLOUR]   where layer surfaces are (sway lists none over its IPC): the box
#                        around every pixel of an output's screenshot that is not the background
#                        colour (sway's own #3f3f3f, or the wallpaper's), "width height left top"
#                        in its pixels, or "none"
#   stop_sway
#   start_headless_weston [WxH]   sets WESTON_PID, WESTON_DIR, exports the same variables
#   stop_weston
#   stop_wayland_compositors      stops whatever is running
# A compositor is stopped when the script ends (an EXIT trap chained before the caller's, and
# INT and TERM end the script), and, should the script be killed, by a watcher within a second.
# Each answers non-zero with a reason on standard error when it cannot do its work.

_wayland_tmp() { echo "${SORVANE_WAYLAND_TMP:-/tmp}"; }

# Puts the stopping of the compositors before whatever the caller's EXIT trap already does.
_wayland_trap() {
  local current
  current=$(trap -p EXIT)
  case $current in *stop_wayland_compositors*) return 0 ;; esac
  eval "set -- ${current#trap -- }"
  # shellcheck disable=SC2064
  trap "stop_wayland_compositors; ${1:-}" EXIT
  [ -n "$(trap -p INT)" ] || trap 'exit 130' INT
  [ -n "$(trap -p TERM)" ] || trap 'exit 143' TERM
}

# Folders of compositors whose process is gone (a run killed before its watcher could clean up).
_wayland_sweep() {
  local dir pid
  for dir in "$(_wayland_tmp)"/sorvane-sway.* "$(_wayland_tmp)"/sorvane-weston.*; do
    [ -d "$dir" ] || continue
    pid=$(cat "$dir/compositor.pid" 2>/dev/null)
    if [ -z "$pid" ]; then
      # A folder without a process number is a start that never got that far, or one in the
      # middle of starting now: only old ones go.
      [ -n "$(find "$dir" -maxdepth 0 -mmin +10 2>/dev/null)" ] && rm -rf "$dir" 2>/dev/null
    elif ! kill -0 "$pid" 2>/dev/null; then
      rm -rf "$dir" 2>/dev/null
    fi
  done
  return 0
}

# Watches the calling script: once it is gone (killed, say, at a test's time limit, with no trap
# run), ends the compositor and removes its folder. In a session of its own, so that a signal to
# the script's process group leaves it to do that; it ignores INT and TERM, and is ended by KILL.
_wayland_watch() { # pid folder
  setsid bash -c 'trap "" INT TERM HUP
    while kill -0 "$0" 2>/dev/null && kill -0 "$1" 2>/dev/null; do sleep 1; done
    kill "$1" 2>/dev/null
    sleep 1
    kill -KILL "$1" 2>/dev/null
    rm -rf "$2"' "$$" "$1" "$2" </dev/null >/dev/null 2>&1 &
  _WAYLAND_WATCHER=$!
}

# Waits for a compositor's sockets; prints the Wayland one's path.
_wayland_wait_socket() { # folder pid-file log seconds [ipc]
  local deadline=$((SECONDS + $4)) socket pid
  while [ $SECONDS -lt "$deadline" ]; do
    pid=$(cat "$2" 2>/dev/null)
    socket=$(find "$1" -maxdepth 1 -type s -name 'wayland-*' 2>/dev/null | head -n1)
    if [ -n "$socket" ] && { [ -z "${5:-}" ] || [ -n "$(find "$1" -maxdepth 1 -type s -name 'sway-ipc.*')" ]; }; then
      echo "$socket"
      return 0
    fi
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "the compositor did not start; its log ends:" >&2
  tail -n 15 "$3" >&2
  return 1
}

_wayland_save_env() {
  if [ -z "${_WAYLAND_SAVED+x}" ]; then
    _WAYLAND_SAVED=1
    _WAYLAND_OLD_RUNTIME=${XDG_RUNTIME_DIR-}
    _WAYLAND_OLD_DISPLAY=${WAYLAND_DISPLAY-}
    _WAYLAND_OLD_SWAYSOCK=${SWAYSOCK-}
  fi
}

_wayland_set() { if [ -n "$2" ]; then export "$1=$2"; else unset "$1"; fi; }

_wayland_restore_env() {
  [ -n "${_WAYLAND_SAVED+x}" ] || return 0
  _wayland_set XDG_RUNTIME_DIR "$_WAYLAND_OLD_RUNTIME"
  _wayland_set WAYLAND_DISPLAY "$_WAYLAND_OLD_DISPLAY"
  _wayland_set SWAYSOCK "$_WAYLAND_OLD_SWAYSOCK"
  unset _WAYLAND_SAVED
}

# The user sway runs as: the caller, or as root an ordinary user, made when missing.
_sway_user() {
  if [ "$(id -u)" -ne 0 ]; then
    id -un
    return 0
  fi
  local user=${SORVANE_SWAY_USER:-sorvane-sway}
  if ! id -u "$user" >/dev/null 2>&1; then
    # A second test making it at the same moment is no failure.
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" \
      >/dev/null 2>&1 || id -u "$user" >/dev/null 2>&1 || {
      echo "could not make the user $user for sway" >&2
      return 1
    }
  fi
  echo "$user"
}

# Output words: WxH[@SCALE][+X+Y] -> "W H SCALE X Y" (X empty when not given).
_sway_output_words() {
  local word=$1 size scale=1 x= y=
  case $word in *+*+*) x=${word#*+} y=${x#*+} x=${x%%+*} word=${word%%+*} ;; esac
  case $word in *@*) scale=${word#*@} word=${word%@*} ;; esac
  size=$word
  case $size in [0-9]*x[0-9]*) ;; *) return 1 ;; esac
  echo "${size%x*} ${size#*x} $scale ${x:--} ${y:--}"
}

start_headless_sway() {
  [ $# -ge 1 ] || set -- 1280x800
  if [ -n "${SWAY_PID:-}" ]; then
    echo "start_headless_sway: a sway of this script runs already" >&2
    return 1
  fi
  local user dir socket ipc word parsed w h scale x y name next_x=0 names_before names_after
  local -a outputs=()
  for word in "$@"; do
    parsed=$(_sway_output_words "$word") || { echo "start_headless_sway: '$word' is no WxH[@SCALE][+X+Y]" >&2; return 1; }
    outputs+=("$parsed")
  done
  user=$(_sway_user) || return 1
  _wayland_sweep
  dir=$(mktemp -d "$(_wayland_tmp)/sorvane-sway.XXXXXX") || return 1
  chmod 700 "$dir"
  read -r w h scale x y <<<"${outputs[0]}"
  [ "$x" = - ] && x=0 y=0
  # A focus moved by a command must not move the pointer a test placed.
  printf '%s\n' 'xwayland disable' 'mouse_warping none' \
    "output HEADLESS-1 resolution ${w}x$h position $x $y scale $scale" "${SWAY_CONFIG_EXTRA:-}" >"$dir/config"
  [ "$user" = "$(id -un)" ] || chown -R "$user:" "$dir"
  local -a run=()
  [ "$user" = "$(id -un)" ] || run=(runuser -u "$user" --)
  "${run[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$dir" XDG_RUNTIME_DIR="$dir" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sh -c 'echo $$ >"$0/compositor.pid"; exec sway -c "$0/config"' "$dir" </dev/null >"$dir/sway.log" 2>&1 &
  _SWAY_LAUNCHER=$!
  socket=$(_wayland_wait_socket "$dir" "$dir/compositor.pid" "$dir/sway.log" 15 ipc) || { rm -rf "$dir"; return 1; }
  SWAY_DIR=$dir
  SWAY_PID=$(cat "$dir/compositor.pid")
  _wayland_watch "$SWAY_PID" "$dir"
  _SWAY_WATCHER=$_WAYLAND_WATCHER
  _wayland_trap
  ipc=$(find "$dir" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n1)
  _wayland_save_env
  export XDG_RUNTIME_DIR=$dir WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
  SWAY_OUTPUTS=(HEADLESS-1)
  next_x=$(awk -v x="$x" -v w="$w" -v s="$scale" 'BEGIN { printf "%d", x + w / s }')
  for word in "${outputs[@]:1}"; do
    read -r w h scale x y <<<"$word"
    [ "$x" = - ] && x=$next_x y=0
    names_before=$(sway_output_names)
    swaymsg create_output >/dev/null || { echo "start_headless_sway: sway made no output" >&2; return 1; }
    names_after=$(sway_output_names)
    name=$(comm -13 <(sort <<<"$names_before") <(sort <<<"$names_after") | head -n1)
    [ -n "$name" ] || { echo "start_headless_sway: the new output is not listed" >&2; return 1; }
    swaymsg output "$name" resolution "${w}x$h" position "$x" "$y" scale "$scale" >/dev/null ||
      { echo "start_headless_sway: sway refused the output $name ${w}x$h@$scale+$x+$y" >&2; return 1; }
    SWAY_OUTPUTS+=("$name")
    next_x=$(awk -v x="$x" -v w="$w" -v s="$scale" 'BEGIN { printf "%d", x + w / s }')
  done
  return 0
}

sway_output_names() {
  swaymsg -t get_outputs -p | awk '/^Output / {print $2}'
}

sway_repaint() {
  local out
  [ $# -ge 1 ] || set -- $(sway_output_names)
  for out in "$@"; do
    # Applying the output's own settings again draws it whole. (Switching to an empty workspace
    # and back does too, but moves the keyboard away from a layer surface that holds it.)
    swaymsg "output $out enable" >/dev/null || { echo "sway_repaint: sway could not repaint $out" >&2; return 1; }
  done
}

sway_shot() { # file [output | "x,y wxh"]
  local file=$1 where=${2:-} repaint=sway_repaint
  [ "${SWAY_SHOT_REPAINT:-1}" != 0 ] || repaint=:
  case $where in
    "") $repaint && grim "$file" ;;
    *,*) $repaint && grim -g "$where" "$file" ;;
    *) $repaint "$where" && grim -o "$where" "$file" ;;
  esac
}

shot_box() { # file [background colour]
  convert "$1" -alpha off -bordercolor "${2:-#3f3f3f}" -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null |
    awk '{ sub(/^\+/, "", $3); sub(/^\+/, "", $4); if ($3 < 1) print "none"; else print $1, $2, $3 - 1, $4 - 1 }'
}

# Ends a compositor: TERM, then KILL after five seconds; its watcher and folder go too.
_wayland_end() { # pid watcher folder launcher
  local deadline=$((SECONDS + 5))
  [ -n "$2" ] && kill -KILL "$2" 2>/dev/null && wait "$2" 2>/dev/null
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null
    while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    kill -KILL "$1" 2>/dev/null
  fi
  [ -n "$3" ] && rm -rf "$3"
  # The launcher (runuser, or the compositor itself) ends with it: reaped quietly.
  [ -n "$4" ] && wait "$4" 2>/dev/null
  return 0
}

stop_sway() {
  [ -n "${SWAY_PID:-}" ] || return 0
  _wayland_end "$SWAY_PID" "${_SWAY_WATCHER:-}" "${SWAY_DIR:-}" "${_SWAY_LAUNCHER:-}"
  SWAY_PID= SWAY_DIR= _SWAY_WATCHER= _SWAY_LAUNCHER=
  SWAY_OUTPUTS=()
  [ -n "${WESTON_PID:-}" ] || _wayland_restore_env
}

start_headless_weston() { # [WxH]
  local size=${1:-1280x800} dir socket
  if [ -n "${WESTON_PID:-}" ]; then
    echo "start_headless_weston: a weston of this script runs already" >&2
    return 1
  fi
  case $size in [0-9]*x[0-9]*) ;; *) echo "start_headless_weston: '$size' is no WxH" >&2; return 1 ;; esac
  _wayland_sweep
  dir=$(mktemp -d "$(_wayland_tmp)/sorvane-weston.XXXXXX") || return 1
  chmod 700 "$dir"
  # No weston.ini of the caller's is read: HOME and XDG_CONFIG_HOME are the folder.
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$dir" XDG_CONFIG_HOME="$dir" XDG_RUNTIME_DIR="$dir" \
    sh -c 'echo $$ >"$0/compositor.pid"; exec weston --backend=headless-backend.so --socket=wayland-weston \
      --idle-time=0 --width="$1" --height="$2"' "$dir" "${size%x*}" "${size#*x}" </dev/null >"$dir/weston.log" 2>&1 &
  _WESTON_LAUNCHER=$!
  socket=$(_wayland_wait_socket "$dir" "$dir/compositor.pid" "$dir/weston.log" 15) || { rm -rf "$dir"; return 1; }
  WESTON_DIR=$dir
  WESTON_PID=$(cat "$dir/compositor.pid")
  _wayland_watch "$WESTON_PID" "$dir"
  _WESTON_WATCHER=$_WAYLAND_WATCHER
  _wayland_trap
  _wayland_save_env
  export XDG_RUNTIME_DIR=$dir WAYLAND_DISPLAY=$socket
  unset SWAYSOCK
}

stop_weston() {
  [ -n "${WESTON_PID:-}" ] || return 0
  _wayland_end "$WESTON_PID" "${_WESTON_WATCHER:-}" "${WESTON_DIR:-}" "${_WESTON_LAUNCHER:-}"
  WESTON_PID= WESTON_DIR= _WESTON_WATCHER= _WESTON_LAUNCHER=
  [ -n "${SWAY_PID:-}" ] || _wayland_restore_env
}

stop_wayland_compositors() {
  stop_sway
  stop_weston
}
