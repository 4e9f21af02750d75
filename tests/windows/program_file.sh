#!/usr/bin/env bash
# The program file stands alone: it asks only for DLLs every Windows has (the C++ runtime and
# threads are inside it), and it carries its icon, manifest, version and pictures.
#   program_file.sh <sorvane.exe> <sorvane_probe.exe> <run folder>
set -u
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
FAILURES=0
fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }

SYSTEM_DLLS="ADVAPI32.dll GDI32.dll KERNEL32.dll msvcrt.dll ole32.dll SHELL32.dll USER32.dll WindowsCodecs.dll"
imports=$(x86_64-w64-mingw32-objdump -p "$PROGRAM" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r')
[ -n "$imports" ] || fail "no imports read from $PROGRAM"
for dll in $imports; do
  if ! grep -qiw -- "$dll" <<<"$SYSTEM_DLLS"; then fail "the program needs $dll, which Windows does not have"; fi
done
echo "imports: $(tr '\n' ' ' <<<"$imports")"

export WINEPREFIX=$RUN_DIR/prefix WINEDEBUG=-all HOME=$RUN_DIR/home
resources=$(wine "$PROBE" resources "$(winepath -w "$PROGRAM" 2>/dev/null)" | tr -d '\r')
echo "resources: $resources"
expected="icon=1 manifest=1 invoker=1 dpiaware=true/pm dpiawareness=PerMonitorV2,PerMonitor pictures=1 product=Sorvane version=1.20"
[ "$resources" == "$expected" ] || fail "resources: expected '$expected'"

# The icon is the emblem on a clear ground, at every size it holds.
ICON=$(dirname "$PROGRAM")/sorvane.ico
sizes=$(identify -format '%w ' "$ICON" 2>/dev/null)
[ "$sizes" == "256 128 96 64 48 32 24 16 " ] || fail "icon sizes: expected '256 128 96 64 48 32 24 16', got '$sizes'"
for i in 0 1 2 3 4 5 6 7; do
  corner=$(convert "$ICON[$i]" -format '%[fx:round(255*p{0,0}.a)] %[fx:round(255*p{w/2,h/2}.a)]' info: 2>/dev/null)
  [ "$corner" == "0 255" ] || fail "icon $i: expected a transparent corner and an opaque middle, got alpha '$corner'"
done

[ "$FAILURES" -eq 0 ] || exit 1
echo "all checks passed"
