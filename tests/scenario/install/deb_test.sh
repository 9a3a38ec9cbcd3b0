#!/usr/bin/env bash
# The Debian package: built by tools/build-deb.sh (which fails on any lintian
# warning), it holds every shipped file under /usr, depends on the package of
# every library the programs link, and its desktop entry, metainfo and manual
# pages pass their checkers.
# Usage: deb_test.sh SOURCE_DIR DEB_BUILD_DIR
set -uo pipefail
src=$1
dir=$2
fail=0
bad() { echo "FAIL: $*"; fail=1; }

bash "$src/tools/build-deb.sh" "$dir" > build-deb.log 2>&1 || { cat build-deb.log; exit 1; }
deb=$(ls "$dir"/corvenna_*.deb) || exit 1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Contents: what dpkg-deb lists, as paths.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort > "$tmp/list"
expected=(/usr/bin/corvenna /usr/bin/corvenna-headless
  /usr/share/corvenna/BIN/config.rck /usr/share/corvenna/BIN/drovan.inf
  /usr/share/doc/corvenna/copyright /usr/share/doc/corvenna/changelog.gz
  /usr/share/doc/corvenna/README.md /usr/share/doc/corvenna/DATA.md
  /usr/share/man/man1/corvenna.1.gz /usr/share/man/man1/corvenna-headless.1.gz
  /usr/share/applications/org.corvenna.Corvenna.desktop
  /usr/share/metainfo/org.corvenna.Corvenna.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/org.corvenna.Corvenna.svg)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x$size/apps/org.corvenna.Corvenna.png")
done
for f in "$src"/data/DBASE/* "$src"/data/INFO/*; do
  case $f in */README.md) continue ;; esac
  expected+=("/usr/share/corvenna/${f#"$src/data/"}")
done
for p in "${expected[@]}"; do grep -qxF "$p" "$tmp/list" || bad "missing from the package: $p"; done
grep -v '^/usr\(/\|$\)' "$tmp/list" | grep -vx '/' | grep . && bad "files outside /usr"

# Every library the programs need belongs to a package named in Depends.
dpkg-deb -x "$deb" "$tmp/root"
depends=$(dpkg-deb -f "$deb" Depends)
for prog in corvenna corvenna-headless; do
  bin=$tmp/root/usr/bin/$prog
  file "$bin" | grep -q 'ELF.*, stripped' || bad "$prog is not a stripped ELF program: $(file -b "$bin")"
  for lib in $(objdump -p "$bin" | awk '$1 == "NEEDED" {print $2}'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
    [ -n "$path" ] || { bad "$prog needs $lib, which is not installed"; continue; }
    pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1)
    [ -n "$pkg" ] || pkg=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
    echo "$depends" | tr ',|' '\n\n' | awk '{print $1}' | grep -qxF "$pkg" || bad "$prog needs $lib of $pkg, not in Depends: $depends"
  done
done

for size in 16 32 48 64 128 256; do
  png=$tmp/root/usr/share/icons/hicolor/${size}x$size/apps/org.corvenna.Corvenna.png
  file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" || bad "icon $size: $(file -b "$png")"
done
python3 -c 'import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); assert d.documentElement.tagName == "svg"' \
  "$tmp/root/usr/share/icons/hicolor/scalable/apps/org.corvenna.Corvenna.svg" || bad "scalable icon is no SVG"
desktop-file-validate "$tmp/root/usr/share/applications/org.corvenna.Corvenna.desktop" || bad "desktop entry"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/org.corvenna.Corvenna.metainfo.xml" > "$tmp/as" 2>&1 ||
  { cat "$tmp/as"; bad "metainfo"; }
for page in corvenna corvenna-headless; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tmp/root/usr/share/man/man1/$page.1.gz" > /dev/null 2> "$tmp/man" || bad "man $page"
  [ -s "$tmp/man" ] && { cat "$tmp/man"; bad "manual page $page has warnings"; }
done

[ $fail -eq 0 ] && echo "package ok: $deb"
exit $fail
