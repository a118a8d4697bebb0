#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the package, then starts what was
# installed: the editor offscreen on its data and the companion's check of that data.
# Usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install-test: $*" >&2; exit 1; }

# Runs the editor for a few seconds: still running then means it started and waited for the user.
starts() {
  local status=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$1" >"$work/editor.log" 2>&1 || status=$?
  [ "$status" -eq 124 ] || { cat "$work/editor.log" >&2; fail "$1 ended with status $status"; }
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in vexmora vexmora-cli vexmora.svg vexmora.png vexmora.desktop Data/Data2.dat Data/Data1.dat Data/Record.dat \
         Data/All.rnd Data/init.vxf Data/Moved.dat Data/Help.txt Data/About.txt; do
  [ -e "$prefix/$f" ] || fail "missing $f in the installed folder"
done
for d in mySounds myRandom myCleanup SyxData; do [ -d "$prefix/$d" ] || fail "missing folder $d"; done
[ ! -e "$prefix/usr" ] || fail "the portable install must not carry the system files"
grep -qx "Exec=$prefix/vexmora" "$prefix/vexmora.desktop" || fail "the desktop file does not start the installed editor"
desktop-file-validate "$prefix/vexmora.desktop"
"$prefix/vexmora-cli" check >/dev/null || fail "the installed data does not pass the check"
starts "$prefix/vexmora"

appstreamcli validate --no-net "$build/filled/io.github.vexmora.Editor.metainfo.xml" >/dev/null

(cd "$build" && cpack -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/package/vexmora_*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in opt/vexmora/vexmora opt/vexmora/Data/Data2.dat usr/share/applications/vexmora.desktop \
         usr/share/icons/hicolor/scalable/apps/vexmora.svg usr/share/icons/hicolor/256x256/apps/vexmora.png \
         usr/share/metainfo/io.github.vexmora.Editor.metainfo.xml; do
  [ -e "$work/root/$f" ] || fail "the package lacks /$f"
done
grep -qx "Exec=/opt/vexmora/vexmora" "$work/root/usr/share/applications/vexmora.desktop" || fail "the package's desktop file"
desktop-file-validate "$work/root/usr/share/applications/vexmora.desktop"
if ! dpkg-deb -I "$deb" | grep -q "Depends:.*libqt6widgets6"; then
  # What CPack's dependency search said, for the next look at it.
  grep -i -B2 -A8 "shlibdeps" "$work/cpack.log" >&2 || cat "$work/cpack.log" >&2
  dpkg-deb -I "$deb" >&2
  fail "the package does not depend on Qt"
fi
"$work/root/opt/vexmora/vexmora-cli" check >/dev/null || fail "the packaged data does not pass the check"
# The About text is the one filled in by the build, beside the build's executables and installed.
for copy in "$build/bin/Data/About.txt" "$prefix/Data/About.txt" "$work/root/opt/vexmora/Data/About.txt"; do
  cmp -s "$build/filled/Data/About.txt" "$copy" || fail "$copy is not the About text the build filled in"
done
# No installed file and no field of the package names a made-up address.
invented="Musterstadt|Postfach|example\.org"
if grep -rlE "$invented" "$prefix" "$work/root"; then fail "these installed files name a made-up address"; fi
if dpkg-deb -I "$deb" | grep -E "$invented"; then fail "the package names a made-up address"; fi
starts "$work/root/opt/vexmora/vexmora"
echo "install-test: the installed folder and the package work"
