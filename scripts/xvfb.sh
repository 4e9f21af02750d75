# A private virtual X display, for the tests and the benchmarks. Sourced (sh or bash).

# Starts Xvfb on the first free display number from first (count numbers tried), with the screen
# given (default 1920x1080x24), exports DISPLAY and sets XVFB_PID; returns 1 when none is free.
start_private_xvfb() { # first count [screen]
  _xvfb_n=$1
  _xvfb_last=$(($1 + $2))
  while [ "$_xvfb_n" -lt "$_xvfb_last" ]; do
    if [ ! -e "/tmp/.X11-unix/X$_xvfb_n" ] && [ ! -e "/tmp/.X$_xvfb_n-lock" ]; then
      Xvfb ":$_xvfb_n" -screen 0 "${3:-1920x1080x24}" -nolisten tcp -noreset -s 0 >/dev/null 2>&1 &
      XVFB_PID=$!
      DISPLAY=":$_xvfb_n"
      export DISPLAY
      _xvfb_wait=0
      while [ "$_xvfb_wait" -lt 50 ] && [ ! -e "/tmp/.X11-unix/X$_xvfb_n" ]; do
        sleep 0.1
        _xvfb_wait=$((_xvfb_wait + 1))
      done
      return 0
    fi
    _xvfb_n=$((_xvfb_n + 1))
  done
  return 1
}
