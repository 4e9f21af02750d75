#!/usr/bin/env bash
# The harness under weston's headless backend, the compositor without layer-shell: it starts (also
# as root), its globals are listed, it offers no zwlr_layer_shell_v1, so the probe says so and
# ends with status 1; and it is gone without a trace when stopped.
DRIVE=$1
PROBE=$2
. "$(dirname "$0")/lib.sh"
require_tools weston

start_headless_weston 1024x768 || { fail "weston did not start"; finish; }
WESTON=$WESTON_PID
FOLDER=$WESTON_DIR
globals=$("$DRIVE" globals)
for global in wl_compositor wl_shm xdg_wm_base; do
  if grep -q "^$global " <<<"$globals"; then pass "weston offers $global"; else fail "weston offers no $global"; fi
done
if grep -q '^zwlr_layer_shell_v1 ' <<<"$globals"; then fail "weston offers layer-shell"; else pass "weston offers no layer-shell"; fi

"$PROBE" --seconds 5 >"$WL_TMP/probe.log" 2>&1
check_eq "a layer-shell client's status under weston" 1 $?
check_eq "what it says" "sorvane_wl_probe: the compositor offers no zwlr_layer_shell_v1" "$(cat "$WL_TMP/probe.log")"

stop_weston
kill -0 "$WESTON" 2>/dev/null && fail "weston still runs after stop_weston" || pass "weston ended"
[ -e "$FOLDER" ] && fail "weston's folder $FOLDER is left" || pass "weston's folder is removed"
finish
