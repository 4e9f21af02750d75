#!/usr/bin/env bash
# A processor leaves (its line goes from the counter file, as the kernel does when it is taken
# offline) and comes back: its gauge falls to 0 % meanwhile, and no other processor's load moves
# into its place.
PROGRAM=$1 SHIM=$2
. "$(dirname "$0")/faultlib.sh"
need_root_namespaces

FAKE=$ROOT/stat LOADS=$ROOT/loads
new_user
seed_settings "02 ff 00 01 0a 02 02 02 $(le32 100) $(le32 100) 01 00 00"
start_with_loads 10 60 90 || finish
got=$(wait_needles 10 10:grey 60:orange 90:red) && pass "all online: needles at 10, 60, 90 %" ||
  fail "all online: needles not at 10, 60, 90 % ($got)"

echo "10 off 90" >"$LOADS"
got=$(wait_needles 10 10:grey 0:grey 90:red) && pass "processor 1 offline: its gauge at 0 %, the others stay" ||
  fail "processor 1 offline: expected 10, 0, 90 % ($got)"
check_eq "no error report for an offline processor" 1 "$(visible_windows)"

echo "10 60 90" >"$LOADS"
got=$(wait_needles 10 10:grey 60:orange 90:red) && pass "processor 1 back: its gauge follows it again" ||
  fail "processor 1 back: expected 10, 60, 90 % ($got)"

# The first processor leaving must not shift the others up either.
echo "off 60 90" >"$LOADS"
got=$(wait_needles 10 0:grey 60:orange 90:red) && pass "processor 0 offline: the others keep their gauges" ||
  fail "processor 0 offline: expected 0, 60, 90 % ($got)"
echo "10 60 90" >"$LOADS"
got=$(wait_needles 10 10:grey 60:orange 90:red) && pass "processor 0 back" || fail "processor 0 back ($got)"

menu $MENU_EXIT "" 20 20
wait_end 10
check_eq "Exit ends the program" 0 "$END_CODE"
finish
