#!/usr/bin/env bash
# Installs the build into a temporary prefix, then runs the installed game from another folder: it must find its
# data there (language files, sounds), not in the source or build tree. Checks the desktop entry and the icons,
# and has desktop-file-validate check the entry where it is installed.
# Usage: install_test.sh BUILD_DIR TESSAR   (exit 77: skipped, the game is not built in this build)
set -uo pipefail
build=$1
tessar=$2
[ -x "$tessar" ] || { echo "skipped: $tessar is not built"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
bin="$prefix/bin/tessar"
[ -x "$bin" ] || fail "no $bin"
for f in share/tessar/lang/English.txt share/tessar/lang/Chinese.txt share/tessar/Sound/Click.wav \
    share/applications/tessar.desktop; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 32 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tessar.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    # The PNG header says the picture's size: width and height at bytes 16..23.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "${size}x${size} icon is ${w}x${h}"
done
entry="$prefix/share/applications/tessar.desktop"
grep -qx "Exec=$bin" "$entry" || fail "the entry does not start the installed game: $(grep ^Exec= "$entry")"
grep -qx "Icon=tessar" "$entry" || fail "the entry does not name the icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
else
    echo "note: desktop-file-validate not installed (package desktop-file-utils): entry not validated"
fi

# From elsewhere, with the build and source trees out of reach of the game's defaults: only what the install put
# next to the executable can be found.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || fail "cd"
version=$("$bin" --version) || fail "installed --version"
[ "$version" = "$("$tessar" --version)" ] || fail "installed --version says '$version'"
# The texts come from the installed language files: a button's text changed there shows in the game.
sed -i 's/^title_Upgrade=.*/title_Upgrade=INSTALLED UPGRADES/' "$prefix/share/tessar/lang/English.txt"
printf 'start\nadvance 1\ntext MainPanel/upgradesBtn\n' >"$work/text.txt"
shown=$(env -u TESSAR_ASSETS_DIR LANG=en_US.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$bin" script "$work/text.txt" 2>&1) ||
    fail "installed script run: $shown"
[ "$shown" = "MainPanel/upgradesBtn: INSTALLED UPGRADES" ] || fail "the installed game does not read its installed texts: $shown"
echo "ok: installed into $prefix, runs from $work/elsewhere"
