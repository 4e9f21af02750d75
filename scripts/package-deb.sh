#!/usr/bin/env bash
# Builds Sorvane's Debian package, dist/sorvane_<version>_<arch>.deb, from this source tree.
#
#   scripts/package-deb.sh                        build in build-deb with Debian's build flags
#   scripts/package-deb.sh --build-dir DIR        package the build in DIR (brought up to date)
#   scripts/package-deb.sh --output DIR           write the package to DIR instead of dist/
#
# The files are those `cmake --install` puts under /usr (program, desktop entry, icons, AppStream
# metadata, manual page), plus the copyright file and the changelog. The dependencies are worked
# out from the built program by dpkg-shlibdeps. Installs what it needs on Debian or Ubuntu.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=
OUT_DIR=$ROOT/dist
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) BUILD_DIR=$(realpath -m "${2:?--build-dir needs a folder}"); shift 2 ;;
    --output) OUT_DIR=$(realpath -m "${2:?--output needs a folder}"); shift 2 ;;
    -h | --help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "package-deb.sh: unknown argument '$1' (try --help)" >&2; exit 2 ;;
  esac
done

# What the build needs, and dpkg-dev for dpkg-shlibdeps and dpkg-buildflags.
"$ROOT/scripts/setup.sh" program deb

if [ -z "$BUILD_DIR" ]; then
  BUILD_DIR=$ROOT/build-deb
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    # Debian's hardening flags for the program the package ships; the tests are not built.
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
    CXXFLAGS="$CPPFLAGS $CXXFLAGS" cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  fi
fi
[ -f "$BUILD_DIR/CMakeCache.txt" ] || { echo "package-deb.sh: $BUILD_DIR is not a CMake build folder" >&2; exit 1; }
cmake --build "$BUILD_DIR" --target sorvane desktop-icons

# The release's facts, as the build's CMake wrote them.
declare -A RELEASE
while IFS='=' read -r name value; do RELEASE[$name]=$value; done <"$BUILD_DIR/packaging/release.env"
VERSION=${RELEASE[SORVANE_VERSION]}
ARCH=$(dpkg --print-architecture)
PACKAGE=sorvane

WORK=$(mktemp -d "${TMPDIR:-/tmp}/sorvane-deb.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# Laid out as a source package's build tree, where dpkg-shlibdeps looks for it.
TREE=$WORK/debian/$PACKAGE
DESTDIR=$TREE cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
# Stripped as Debian's helpers strip a program: no symbols, no comment or note sections.
strip --remove-section=.comment --remove-section=.note "$TREE/usr/bin/sorvane"

DOC=$TREE/usr/share/doc/$PACKAGE
install -d "$DOC"
install -m 644 "${RELEASE[SORVANE_PACKAGING]}/copyright" "$DOC/copyright"
# The changelog entry of this release, from the same notes as the AppStream metadata.
{
  echo "$PACKAGE ($VERSION) stable; urgency=medium"
  echo
  grep -v -e '^#' -e '^$' "${RELEASE[SORVANE_RELEASE_NOTES]}" | sed 's/^/  * /'
  echo
  echo " -- Velkora <sorvane@velkora.com>  $(LC_ALL=C date -u -R -d "${RELEASE[SORVANE_RELEASE_DATE]}")"
} | gzip -9n >"$DOC/changelog.gz"
gzip -9n "$TREE/usr/share/man/man1/sorvane.1"

# Ordinary permissions whatever the umask, and the release day as every file's time, so that the
# same sources give the same package.
find "$TREE" -type d -exec chmod 755 {} +
find "$TREE" -type f -exec chmod 644 {} +
chmod 755 "$TREE/usr/bin/sorvane"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(date -u -d "${RELEASE[SORVANE_RELEASE_DATE]}" +%s)
find "$TREE" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The libraries the program was linked with, as package dependencies. dpkg-shlibdeps wants a
# source package's control file beside the tree, and the tree's DEBIAN folder.
install -d -m 755 "$TREE/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$PACKAGE" "$PACKAGE" >"$WORK/debian/control"
SHLIBS=$(cd "$WORK" && dpkg-shlibdeps -O "debian/$PACKAGE/usr/bin/sorvane")
DEPENDS=${SHLIBS#shlibs:Depends=}
[ -n "$DEPENDS" ] && [ "$DEPENDS" != "$SHLIBS" ] || { echo "package-deb.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

(cd "$TREE" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) >"$WORK/md5sums"
install -m 644 "$WORK/md5sums" "$TREE/DEBIAN/md5sums"
cat >"$TREE/DEBIAN/control" <<EOF
Package: $PACKAGE
Version: $VERSION
Architecture: $ARCH
Maintainer: Velkora <sorvane@velkora.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$TREE" | cut -f1)
Depends: $DEPENDS
Recommends: fonts-dejavu-core, xdg-utils
Section: utils
Priority: optional
Homepage: http://www.velkora.com/sorvane.htm
Description: desktop gadget showing processor core load as analog gauges
 Sorvane shows how busy the processor is: one analog gauge per logical
 processor, up to 64, or a single gauge for the whole processor, in a small
 borderless window that snaps to the edges of the screen. Gauges in rows or
 columns, two sizes, gray or coloured needles, figures on the faces, speed,
 opacity, staying on top and starting at log-on are set from its right-click
 menu.
 .
 It runs on X11, and in Wayland sessions through XWayland.
EOF
chmod 644 "$TREE/DEBIAN/control"
touch -d "@$SOURCE_DATE_EPOCH" "$TREE/DEBIAN" "$TREE/DEBIAN/control" "$TREE/DEBIAN/md5sums"

mkdir -p "$OUT_DIR"
DEB=$OUT_DIR/${PACKAGE}_${VERSION}_${ARCH}.deb
dpkg-deb --root-owner-group -Zxz --build "$TREE" "$DEB" >/dev/null
echo "$DEB"
