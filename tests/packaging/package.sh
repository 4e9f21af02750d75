#!/usr/bin/env bash
# The Debian package: built by the documented command from this build, accepted by lintian,
# desktop-file-validate and appstreamcli, installed into a throwaway root with dpkg, where every
# file must be where the desktop looks for it, and purged again, which must leave nothing behind.
#   package.sh SOURCE_DIR BUILD_DIR VERSION
set -u
SOURCE=$1
BUILD=$2
VERSION=$3
APP_ID=com.velkora.Sorvane
FAILURES=0
WORK=$(mktemp -d /tmp/sorvane-package-test.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
check_eq() { if [ "$2" == "$3" ]; then pass "$1 ($3)"; else fail "$1: expected '$2', got '$3'"; fi; }
finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

ARCH=$(dpkg --print-architecture)
if ! "$SOURCE/scripts/package-deb.sh" --build-dir "$BUILD" --output "$WORK/dist" >"$WORK/build.log" 2>&1; then
  cat "$WORK/build.log"
  fail "scripts/package-deb.sh failed"
  finish
fi
DEB=$WORK/dist/sorvane_${VERSION}_${ARCH}.deb
[ -f "$DEB" ] && pass "the package is named sorvane_${VERSION}_${ARCH}.deb" || { fail "no $DEB"; finish; }

# --- what the package says of itself
field() { dpkg-deb -f "$DEB" "$1"; }
check_eq "package name" sorvane "$(field Package)"
check_eq "the package's version is the project's" "$VERSION" "$(field Version)"
check_eq "architecture" "$ARCH" "$(field Architecture)"
DEPENDS=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
  [[ ", $DEPENDS," == *", $lib"[\ ,]* ]] && pass "depends on $lib" || fail "no dependency on $lib: $DEPENDS"
done
[[ $DEPENDS == *"libqt6widgets6 (>= "* ]] && pass "versions come from the libraries' symbols" ||
  fail "no version worked out for Qt: $DEPENDS"
[[ $DEPENDS != *'$'* ]] && pass "no substitution left unfilled" || fail "Depends: $DEPENDS"
for f in Maintainer Installed-Size Section Priority Homepage Description; do
  [ -n "$(field "$f")" ] && pass "control has $f" || fail "control has no $f"
done

# --- the validators
if lintian --info --fail-on error,warning "$DEB" >"$WORK/lintian.txt" 2>&1; then
  pass "lintian reports no error or warning"
else
  fail "lintian: $(grep -E '^[EW]:' "$WORK/lintian.txt" | tr '\n' '|')"
fi
grep -E '^[EWI]:' "$WORK/lintian.txt" | sed 's/^/  lintian /'

# --- installed into a root of its own
TARGET=$WORK/root
mkdir -p "$TARGET/var/lib/dpkg/info" "$TARGET/var/lib/dpkg/updates"
touch "$TARGET/var/lib/dpkg/status" "$TARGET/var/lib/dpkg/available"
DPKG=(dpkg --root="$TARGET" --force-not-root --force-script-chrootless --log=/dev/null)
# Its dependencies are this machine's, not the empty root's.
if "${DPKG[@]}" --force-depends --install "$DEB" >"$WORK/install.log" 2>&1; then
  pass "dpkg installs it"
else
  fail "dpkg --install: $(tr '\n' '|' <"$WORK/install.log")"
  finish
fi
check_eq "dpkg knows it as installed" "install ok installed" \
  "$(dpkg-query --admindir="$TARGET/var/lib/dpkg" -W -f='${Status}' sorvane 2>/dev/null)"

PROGRAM=$TARGET/usr/bin/sorvane
DESKTOP=$TARGET/usr/share/applications/$APP_ID.desktop
METAINFO=$TARGET/usr/share/metainfo/$APP_ID.metainfo.xml
MANPAGE=$TARGET/usr/share/man/man1/sorvane.1.gz
ICONS=$TARGET/usr/share/icons/hicolor

[ -x "$PROGRAM" ] && pass "the program is on the PATH's /usr/bin" || fail "no program at /usr/bin/sorvane"
check_eq "the installed program runs and knows its version" "Sorvane $VERSION" \
  "$(env -u DISPLAY "$PROGRAM" --version 2>&1)"
for f in "$DESKTOP" "$METAINFO" "$MANPAGE" "$TARGET/usr/share/doc/sorvane/copyright" \
  "$TARGET/usr/share/doc/sorvane/changelog.gz"; do
  [ -f "$f" ] && pass "installed ${f#"$TARGET"}" || fail "missing ${f#"$TARGET"}"
done

# The desktop entry starts the installed program and names an icon the theme holds.
if desktop-file-validate "$DESKTOP" >"$WORK/desktop.txt" 2>&1; then
  pass "desktop-file-validate accepts the desktop entry"
else
  fail "desktop-file-validate: $(tr '\n' '|' <"$WORK/desktop.txt")"
fi
check_eq "the entry starts the installed program" sorvane "$(sed -n 's/^Exec=//p' "$DESKTOP")"
check_eq "the entry's icon is the application's id" "$APP_ID" "$(sed -n 's/^Icon=//p' "$DESKTOP")"
check_eq "the entry matches the window's class" Sorvane "$(sed -n 's/^StartupWMClass=//p' "$DESKTOP")"

# Icons in the sizes desktops use, each as large as its folder says, on a transparent ground.
for size in 16 22 24 32 48 64 128 256; do
  icon=$ICONS/${size}x${size}/apps/$APP_ID.png
  if [ ! -f "$icon" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  check_eq "the ${size}x${size} icon's size" "$size $size" "$(identify -format '%w %h' "$icon")"
  corners=$(convert "$icon" -format '%[fx:p{0,0}.a] %[fx:p{w-1,0}.a] %[fx:p{0,h-1}.a] %[fx:p{w-1,h-1}.a]' info:)
  check_eq "the ${size}x${size} icon's corners are transparent" "0 0 0 0" "$corners"
  check_eq "the ${size}x${size} icon's middle is opaque" 1 "$(convert "$icon" -format '%[fx:p{w/2,h/2}.a]' info:)"
done
SVG=$ICONS/scalable/apps/$APP_ID.svg
if [ -f "$SVG" ] && rsvg-convert -w 256 -h 256 "$SVG" -o "$WORK/svg-256.png" 2>"$WORK/svg.txt"; then
  # The scalable icon draws the same picture as the PNG icons.
  difference=$(compare -metric RMSE "$WORK/svg-256.png" "$ICONS/256x256/apps/$APP_ID.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/')
  awk -v d="$difference" 'BEGIN { exit !(d < 0.02) }' && pass "the scalable icon matches the PNG icons ($difference)" ||
    fail "the scalable icon differs from the 256 pixel one: $difference"
else
  fail "no scalable icon, or it does not render: $(cat "$WORK/svg.txt" 2>/dev/null)"
fi

# The AppStream metadata: valid, for this version, tied to the desktop entry.
if appstreamcli validate --no-net "$METAINFO" >"$WORK/appstream.txt" 2>&1; then
  pass "appstreamcli accepts the metadata"
else
  fail "appstreamcli: $(tr '\n' '|' <"$WORK/appstream.txt")"
fi
grep -q "<id>$APP_ID</id>" "$METAINFO" && pass "the metadata's id is $APP_ID" || fail "the metadata's id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$METAINFO" &&
  pass "the metadata launches the installed desktop entry" || fail "no launchable $APP_ID.desktop"
grep -q "<release version=\"$VERSION\"" "$METAINFO" && pass "the metadata's release is $VERSION" ||
  fail "no release $VERSION in the metadata"
grep -q '<screenshot type="default">' "$METAINFO" && pass "the metadata has a screenshot" || fail "no screenshot"

# The manual page: renders without a warning and covers the menu, the files and the signals.
if [ -f "$MANPAGE" ]; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$MANPAGE" 2>&1 >"$WORK/man.txt")
  check_eq "the manual page renders without warnings" "" "$warnings"
  for section in NAME SYNOPSIS OPTIONS MENU FILES SIGNALS "EXIT STATUS"; do
    grep -q "^$section" "$WORK/man.txt" && pass "the manual page has $section" || fail "the manual page has no $section"
  done
  grep -q "Sorvane $VERSION" "$WORK/man.txt" && pass "the manual page names version $VERSION" ||
    fail "the manual page does not name $VERSION"
fi

# --- removal
if "${DPKG[@]}" --purge sorvane >"$WORK/purge.log" 2>&1; then
  pass "dpkg purges it"
else
  fail "dpkg --purge: $(tr '\n' '|' <"$WORK/purge.log")"
fi
left=$(cd "$TARGET" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' \
  ! -path './var/lib/dpkg/*')
check_eq "removal leaves nothing behind" "" "$left"
grep -rq sorvane "$TARGET/var/lib/dpkg/info" 2>/dev/null && fail "dpkg still keeps files of the package" ||
  pass "dpkg keeps nothing of it"
finish
