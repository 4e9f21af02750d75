#!/usr/bin/env bash
# The real program's command line: --help and --version answer without a display, a wrong word is
# refused before any window, and with no display to open it says so in one line and ends with 1,
# without an abort and without touching the user's files.
#   command_line.sh PROGRAM VERSION
set -u
PROGRAM=$1
VERSION=$2
FAILURES=0
ROOT=$(mktemp -d /tmp/sorvane-command-line.XXXXXX)
trap 'rm -rf "$ROOT"' EXIT

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
check_eq() { if [ "$2" == "$3" ]; then pass "$1 ($3)"; else fail "$1: expected '$2', got '$3'"; fi; }

# Runs the program as a fresh user with only the given extra environment; sets STATUS, OUT and
# ERR, and USER_HOME to the user's (otherwise empty) home and runtime folder.
run() {
  USER_HOME=$(mktemp -d "$ROOT/user.XXXXXX")
  timeout 20 env -i PATH=/usr/bin:/bin HOME="$USER_HOME" XDG_RUNTIME_DIR="$USER_HOME" "$@" \
    >"$ROOT/out" 2>"$ROOT/err"
  STATUS=$?
  OUT=$(cat "$ROOT/out")
  ERR=$(cat "$ROOT/err")
}

untouched() { # what: the user's folder holds nothing afterwards (no settings, no lock, no core)
  check_eq "$1 leaves the user's files alone" "" "$(ls -A "$USER_HOME")"
}

run "$PROGRAM" --help
check_eq "--help without a display ends with 0" 0 "$STATUS"
[[ $OUT == "Usage: sorvane "* ]] && pass "--help prints the usage to standard output" || fail "--help printed: $OUT"
[[ $OUT == *"--version"* ]] && pass "--help names --version" || fail "--help does not name --version"
check_eq "--help writes nothing to standard error" "" "$ERR"
untouched "--help"

run "$PROGRAM" -V
check_eq "-V ends with 0" 0 "$STATUS"
check_eq "-V prints the build's version" "Sorvane $VERSION" "$OUT"
run "$PROGRAM" --version
check_eq "--version prints the build's version" "Sorvane $VERSION" "$OUT"
check_eq "--version writes nothing to standard error" "" "$ERR"
untouched "--version"

refused() { # description: a refusal of '--bogus' was printed and nothing else happened
  check_eq "$1 ends with 2" 2 "$STATUS"
  check_eq "$1: the refusal's first line" "sorvane: unrecognised option '--bogus'" "$(head -n1 <<<"$ERR")"
  [[ $ERR == *$'\nUsage: sorvane '* ]] && pass "$1: the refusal shows the usage" || fail "$1: no usage in: $ERR"
  check_eq "$1 writes nothing to standard output" "" "$OUT"
  untouched "$1"
}
run "$PROGRAM" --bogus
refused "an unknown option"
# Where a display is open the gadget must not start either (it would run into the time limit).
if [ -n "${DISPLAY:-}" ]; then
  run DISPLAY="$DISPLAY" "$PROGRAM" --bogus
  refused "an unknown option with a display"
fi
run "$PROGRAM" notes.txt
check_eq "an argument ends with 2" 2 "$STATUS"
check_eq "an argument is named" "sorvane: unexpected argument 'notes.txt' (it takes no files or names)" \
  "$(head -n1 <<<"$ERR")"

# No display at all, a display that is not there, and a Wayland session without XWayland: each
# line names what is missing.
declare -A MENTIONS=([none]="DISPLAY is not set" ["DISPLAY=:65123"]='":65123"'
  ["WAYLAND_DISPLAY=wayland-sorvane-test"]="XWayland")
for case in none "DISPLAY=:65123" "WAYLAND_DISPLAY=wayland-sorvane-test"; do
  if [ "$case" == none ]; then run "$PROGRAM"; else run "$case" "$PROGRAM"; fi
  check_eq "no display ($case) ends with 1, not an abort" 1 "$STATUS"
  check_eq "no display ($case) says so in one line" 1 "$(wc -l <"$ROOT/err")"
  [[ $ERR == "sorvane: "*"${MENTIONS[$case]}"* ]] && pass "the line says what is missing: $ERR" ||
    fail "the line does not mention ${MENTIONS[$case]}: $ERR"
  check_eq "no display ($case) writes nothing to standard output" "" "$OUT"
  untouched "no display ($case)"
done

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "all checks passed"
