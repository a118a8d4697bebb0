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
for d in mySounds myRandom myCleanup SyxData; do
  [ ! -e "$work/root/opt/vexmora/$d" ] || fail "the package carries the user folder $d"
done
if dpkg-deb -e "$deb" "$work/control" && grep -q chmod "$work/control/postinst"; then
  fail "the package changes a folder's mode"
fi

# The package installed for real, used by a user who cannot write to /opt, and removed: only as
# root, and only where no vexmora package is installed already.
if [ "$(id -u)" -ne 0 ] || dpkg-query -W -f='${Status}' vexmora 2>/dev/null | grep -q installed || [ -e /opt/vexmora ]; then
  echo "install-test: the installed folder and the package work (the package was not installed: not root, or one is there)"
  exit 0
fi
trap 'dpkg -r vexmora >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg could not install the package"; }
find /opt/vexmora | sort >"$work/opt-before"

# The user's world: a home of its own, the driver of the window and a capture table it may read.
mine=$(mktemp -d)
trap 'dpkg -r vexmora >/dev/null 2>&1 || true; rm -rf "$work" "$mine"' EXIT
chmod 755 "$mine"
home="$mine/home"
mkdir -p "$home/run"
chmod 700 "$home/run"
chown -R nobody:nogroup "$home"
install -m 755 "$build/tests/vexmora_installed_save" "$mine/"
awk 'BEGIN { FS = OFS = "\t" } NR == 5 { $6 = "1777" } { print }' /opt/vexmora/Data/Data2.dat >"$mine/learnt.sdt"
chmod 644 "$mine/learnt.sdt"
as_user() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen "$@"
}
user_data="$home/.local/share/vexmora"
if as_user test -w /opt/vexmora; then fail "the user can write to /opt/vexmora"; fi

# The installed editor's first start makes the user's folders.
status=0
as_user timeout 5 /opt/vexmora/vexmora >"$work/user-editor.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/user-editor.log" >&2; fail "the installed editor ended with status $status"; }
for d in mySounds myRandom myCleanup SyxData; do [ -d "$user_data/$d" ] || fail "the first start made no $user_data/$d"; done

# A sound saved in the window over the installed folder lands in the user's mySounds.
saved=$(as_user "$mine/vexmora_installed_save" /opt/vexmora pad) || fail "saving a sound as the user failed"
[ "$saved" = "$user_data/mySounds/pad.vxf" ] || fail "the sound was saved as $saved"
[ -s "$saved" ] || fail "no sound in $saved"

# Learnt addresses become the user's copy of the table, which the check then reports in use.
as_user /opt/vexmora/vexmora-cli apply "$mine/learnt.sdt" >"$work/apply.log" 2>&1 || { cat "$work/apply.log" >&2; fail "apply as the user"; }
[ -f "$user_data/Data/Data2.dat" ] || fail "apply wrote no user copy of Data2.dat"
as_user /opt/vexmora/vexmora-cli check >"$work/check.log" 2>&1 || { cat "$work/check.log" >&2; fail "the user's tables do not pass"; }
grep -qx "Data2.dat: the user's copy, $user_data/Data/Data2.dat" "$work/check.log" || { cat "$work/check.log" >&2; fail "check does not say the user's copy is read"; }

find /opt/vexmora | sort >"$work/opt-after"
diff "$work/opt-before" "$work/opt-after" >&2 || fail "the user's run changed /opt/vexmora"
dpkg -r vexmora >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg could not remove the package"; }
[ ! -e /opt/vexmora ] || fail "removing the package left /opt/vexmora"
[ -s "$user_data/mySounds/pad.vxf" ] || fail "removing the package took the user's sound"
echo "install-test: the installed folder and the package work, installed for a user and removed again"
