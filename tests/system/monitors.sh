#!/usr/bin/env bash
# Two 1920 x 1080 monitors side by side on one X screen of its own: the first start opens in the
# middle of the primary (left) monitor, and a drag snaps to the seam from the second monitor's
# side and to the second monitor's right edge.
PROGRAM=$1
OWN_DISPLAY_FROM=170
OWN_DISPLAY_SCREEN=3840x1080x24
. "$(dirname "$0")/lib.sh"

command -v xrandr >/dev/null || { echo "SKIP: xrandr is missing"; exit $SKIP; }
# Without -noreset (which the private display has) the monitors would go with the last client.
xrandr --setmonitor L 1920/508x1080/286+0+0 screen >/dev/null &&
  xrandr --setmonitor R 1920/508x1080/286+1920+0 none >/dev/null ||
  { echo "SKIP: the X server takes no monitors"; exit $SKIP; }
check_eq "the display has two monitors" 2 "$(xrandr --listmonitors | awk 'NR == 1 {print $2}')"

N=$(processor_count)
[ "$N" -ge 1 ] && [ "$N" -le 64 ] || { echo "SKIP: $N processors"; exit $SKIP; }
read -r W H <<<"$(expected_size "$N" 0 0 1920 1080)"

new_user
start_program "$PROGRAM" || finish
L=$(((1920 - W) / 2)) T=$(((1080 - H) / 2))
[ $L -lt 0 ] && L=0
[ $T -lt 0 ] && T=0
check_eq "the first start centres on the primary monitor" "$L $T $W $H" "$(wait_geometry "$L $T $W $H")"

GAUGE="115 60" # a point on the first gauge, window coordinates
read -r px py <<<"$GAUGE"
# wanted left before snapping, expected left after the drag; the top stays at 300
CASES=(
  "$((1920 + 10)) 1920"          # 10 px right of the seam
  "$((3840 - W - 10)) $((3840 - W))" # 10 px short of the second monitor's right edge
  "$((1920 + 400)) $((1920 + 400))"  # the middle of the second monitor: no edge near
)
for c in "${CASES[@]}"; do
  read -r want exp <<<"$c"
  read -r L T _ <<<"$(geometry)"
  drag $((L + px)) $((T + py)) $((want + px)) $((300 + py))
  check_eq "a drag released at left $want" "$exp 300 $W $H" "$(wait_geometry "$exp 300 $W $H" 2)"
done
import -window root "$ROOT/monitors.png" 2>/dev/null && echo "note: screenshot in $ROOT/monitors.png"
[ -n "${SORVANE_KEEP_SCREENSHOT:-}" ] && cp "$ROOT/monitors.png" "$SORVANE_KEEP_SCREENSHOT"

menu $MENU_EXIT
wait_end 10
check_eq "Exit saves the place on the second monitor" "$(le32 $((1920 + 400))) $(le32 300)" \
  "$(settings_hex | cut -d' ' -f9-16)"
finish
