#!/usr/bin/env bash
# The counter file the program holds open starts failing while it runs, then answers again:
# one error report however long it fails, the window and its menu keep working, and the gauges
# move again once samples succeed.
PROGRAM=$1 SHIM=$2
. "$(dirname "$0")/faultlib.sh"
need_root_namespaces

FAKE=$ROOT/stat LOADS=$ROOT/loads GONE=$ROOT/gone
new_user
# Color Hand, 10 frames a second, the window at 100,100.
seed_settings "02 ff 00 01 0a 02 02 02 $(le32 100) $(le32 100) 01 00 00"
PRELOAD=(env LD_PRELOAD="$SHIM" SORVANE_FAULT_STAT_GONE="$GONE")
start_with_loads 10 60 90 || finish
got=$(wait_needles 10 10:grey 60:orange 90:red) && pass "before the fault: needles at 10, 60, 90 %" ||
  fail "before the fault: needles not at 10, 60, 90 % ($got)"
check_eq "before the fault: only the main window" 1 "$(visible_windows)"

touch "$GONE"
check_eq "the failing source brings one error report" 2 "$(wait_windows 2 5)"
# Several sampling cycles fail meanwhile; the report stays the only one.
echo "90 10 60" >"$LOADS"
sleep 3.5
check_eq "still one report after more failed cycles" 2 "$(visible_windows)"
got=$(wait_needles 0 10:grey 60:orange 90:red) && pass "while failing: the gauges stand where they were" ||
  fail "while failing: the gauges moved ($got)"

# Once the report is read the source still fails, without a new report, and the menu works:
# Gray Hand is taken at once.
answer_message_box
check_eq "the report can be closed" 1 "$(wait_windows 1 5)"
sleep 2.5
check_eq "no new report while the same failure goes on" 1 "$(visible_windows)"
menu $MENU_HAND 1 20 20
rm -f "$GONE"
got=$(wait_needles 10 90:grey 10:grey 60:grey) && pass "after the source came back: needles follow the new load in grey" ||
  fail "after the source came back: needles did not follow 90, 10, 60 % in grey ($got)"
check_eq "no report after the recovery" 1 "$(visible_windows)"

# A second failure is a new episode: it is reported again, once.
touch "$GONE"
check_eq "a later failure is reported once more" 2 "$(wait_windows 2 5)"
sleep 2
check_eq "and only once" 2 "$(visible_windows)"
answer_message_box
wait_windows 1 5 >/dev/null
rm -f "$GONE"

menu $MENU_EXIT "" 20 20
wait_end 10
check_eq "Exit ends the program" 0 "$END_CODE"
check_eq "Exit saved the Gray Hand chosen during the failure" \
  "02 ff 00 01 0a 01 02 02 $(le32 100) $(le32 100) 01 00 00" "$(settings_hex)"
finish
