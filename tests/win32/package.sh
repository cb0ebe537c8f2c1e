#!/usr/bin/env bash
# Checks the Windows installer and the portable zip of a cross-build (made
# with cpack by tools/build-windows.sh, or here when older than what they are
# made of) under Wine, in a Wine prefix of this test's own that it makes anew
# on every run, on the X server with openbox that test.sh starts:
#   - the exe in both carries the icon (16 to 256 px) and the version
#     resource with the project's version, read back with wrestool and
#     icotool and, through Windows' own calls, by the probe;
#   - the installer, run with /S /AllUsers, puts marlquill.exe, LICENSE.txt
#     and the uninstaller into Program Files\Marlquill, the Start-menu entry
#     into the Start menu of all users, the entry in the list of installed
#     programs with the version, folder and size, and the association of
#     .gs0 to .gs9 whose open command passes "%1", all under HKLM;
#   - opening a save state through the association (start) shows Step 1 with
#     its path, in a window that carries the icon;
#   - the zip holds exactly marlquill.exe, README-Windows.txt and LICENSE.txt
#     (CRLF line ends), and the exe from it starts with a save state;
#   - beside it, the installer stepped through by keyboard, with "Install
#     just for me" chosen, puts the same into %LOCALAPPDATA%\Programs\Marlquill,
#     the user's Start menu and HKCU only; run over it with /S /CurrentUser,
#     it replaces that installation with one just like it; that
#     installation's uninstaller takes back exactly what it added and leaves
#     the one for all users as it was;
#   - the uninstaller for all users, run with /S, takes back every file and
#     registry value its installer added (the prefix's files and registry
#     are compared with those before the installations).
# With MARLQUILL_WINE_SCREENSHOTS=DIR set, it also saves the screen there at
# Step 1 opened through the association and at the installer's Choose Users
# page.
#
#   package.sh WINE64 BUILD_DIR VERSION
set -euo pipefail
wine=$1
build=$2
version=$3
if [ -z "${MARLQUILL_OPENBOX_DISPLAY:-}" ]; then
  echo "package: needs MARLQUILL_OPENBOX_DISPLAY, an X server with openbox (test.sh starts one)" >&2
  exit 1
fi
export DISPLAY=$MARLQUILL_OPENBOX_DISPLAY
work=$build/package-test
wineserver=$(dirname "$wine")/wineserver
export WINEPREFIX=$work/wine WINEDEBUG=-all
# Wine's menu builder would copy the Start-menu entry and the file type into
# the desktop of the user running the test; .NET and the HTML engine are not
# needed and Wine would offer to download them.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

fail() { echo "package: $*" >&2; exit 1; }
ok() { echo "package: ok ($SECONDS s): $*"; }
finish() {
  "$wineserver" -k 2>/dev/null || true
  wait 2>/dev/null || true
}
trap finish EXIT

# Only this test's prefix: its server, from an earlier run, is ended first.
[ ! -d "$WINEPREFIX" ] || "$wineserver" -k 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work"

win() { "$wine" "$@" </dev/null | tr -d '\r'; }
probe() { win "$build/bin/probe.exe" "$@"; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
until_true() {
  local tenths=$(($1 * 10)); shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The installer and the zip where tools/build-windows.sh puts them, made
# anew when anything they are made of is newer than cpack's last run there
# (its log; cpack leaves a package that came out the same untouched).
installer=$build/marlquill-$version-win64.exe
zip=$build/marlquill-$version-win64.zip
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fresh=yes
[ -f "$installer" ] && [ -f "$zip" ] || fresh=no
for input in "$build/bin/marlquill.exe" "$build/CPackConfig.cmake" "$source_dir/LICENSE" "$source_dir"/packaging/windows/*; do
  [ "$build/cpack.log" -nt "$input" ] || fresh=no
done
if [ $fresh = yes ]; then
  echo "== the packages that tools/build-windows.sh made"
else
  echo "== cpack -G NSIS;ZIP"
  (cd "$build" && cpack -G "NSIS;ZIP") >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
fi
[ -f "$installer" ] && [ -f "$zip" ] || { fail "cpack made no marlquill-$version-win64.exe and .zip"; }
file -b "$installer" | grep -q '^PE32+ executable (GUI) x86-64' || fail "the installer is not a 64-bit Windows program: $(file -b "$installer")"
ok "the packages: $(basename "$installer") ($(stat -c %s "$installer") bytes), $(basename "$zip") ($(stat -c %s "$zip") bytes)"

echo "== the zip"
# Entries of the zip, folders left out: one folder with exactly three files.
entries=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort | paste -sd ' ')
top=marlquill-$version-win64
[ "$entries" = "$top/LICENSE.txt $top/README-Windows.txt $top/marlquill.exe" ] \
  || fail "the zip holds '$entries', not exactly $top/ with marlquill.exe, README-Windows.txt and LICENSE.txt"
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
portable=$work/unzipped/$top
# Every line of the file ends with CRLF (wc counts LFs, grep the lines before them that end with CR).
crlf_only() { [ -s "$1" ] && [ "$(grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ]; }
for text in README-Windows.txt LICENSE.txt; do
  crlf_only "$portable/$text" || fail "$text in the zip does not end every line with CRLF"
done
tr -d '\r' <"$portable/LICENSE.txt" | cmp -s - "$source_dir/LICENSE" || fail "LICENSE.txt in the zip is not LICENSE"
grep -q "^Marlquill $version for Windows" "$portable/README-Windows.txt" || fail "README-Windows.txt does not name version $version"
ok "the zip holds exactly $top/ with marlquill.exe, README-Windows.txt and LICENSE.txt, the texts with CRLF"

echo "== the exe's resources"
IFS=. read -r major minor patch _ <<<"$version.0.0"
exe=$portable/marlquill.exe
file -b "$exe" | grep -q '^PE32+ executable (GUI) x86-64' || fail "marlquill.exe is not a 64-bit Windows GUI program"
resources=$(wrestool -l "$exe")
grep -q -- '--type=14 --name=1 ' <<<"$resources" || { echo "$resources" >&2; fail "marlquill.exe has no icon group 1"; }
grep -q -- '--type=16 --name=1 ' <<<"$resources" || { echo "$resources" >&2; fail "marlquill.exe has no version resource"; }
grep -q -- '--type=24 --name=1 ' <<<"$resources" || { echo "$resources" >&2; fail "marlquill.exe has no manifest"; }
manifest=$(wrestool -x --raw --type=24 --name=1 "$exe")
grep -q "name=\"Marlquill\" version=\"$major.$minor.$patch.0\"" <<<"$manifest" \
  || fail "the manifest does not name version $major.$minor.$patch.0"
wrestool -x --type=14 --name=1 "$exe" >"$work/marlquill.ico"
sizes=$(icotool -l "$work/marlquill.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 --bit-depth=32 .*/\1/p' | paste -sd ' ')
[ "$sizes" = "16 24 32 48 64 128 256" ] || fail "the icon has the 32-bit sizes '$sizes', not 16 24 32 48 64 128 256"
ok "marlquill.exe has the manifest of version $major.$minor.$patch.0, the version resource and an icon of 16, 24, 32, 48, 64, 128 and 256 px"

echo "== a Wine prefix of the test's own"
start=$SECONDS
"$wine" wineboot --init </dev/null >/dev/null 2>&1 || fail "wineboot could not make the prefix $WINEPREFIX"
timeout 60 "$wineserver" -w || fail "Wine's processes did not end after wineboot"
ok "made the prefix in $((SECONDS - start)) s"

# What the prefix holds: its files below drive_c, and its registry as lines
# "HIVE[key]|value", HIVE HKLM or HKCU (the keys' time stamps left out).
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/$1.files"
  awk 'FNR == 1 { hive = FILENAME ~ /system\.reg$/ ? "HKLM" : "HKCU" }
       /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print hive key; next }
       /^(#|$|WINE REGISTRY)/ { next }
       { print hive key "|" $0 }' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | LC_ALL=C sort >"$work/$1.registry"
}
# files_added A B: the files and folders in snapshot B that A did not have,
# less the save states the test makes and an uninstaller's copy of itself in
# the temporary folder (~nsuN.tmp\Un.exe), which it leaves to Windows to
# delete at the next start (Wine deletes the file then, not its folder).
files_added() {
  LC_ALL=C comm -13 "$work/$1.files" "$work/$2.files" \
    | { grep -v -e '^\./My Saves' -e '^\./users/[^/]*/Temp/~nsu[0-9]*\.tmp' || true; }
}
# registry_changes A B: the keys and values that differ between snapshots A
# and B ("<" A's, ">" B's), outside HKLM\System, whose hardware and driver
# entries Wine writes anew at every start, and which holds an uninstaller's
# deletion at the next start. A key without values that is gone from B is no
# change: Wine's files list such a key only while it has no subkeys, and some
# of them (NetworkCards) Wine makes anew at every start.
registry_changes() {
  { LC_ALL=C diff "$work/$1.registry" "$work/$2.registry" || true; } | { grep '^[<>] ' || true; } \
    | { grep -v '^. HKLM\[System\\\\.*\]|' || true; } | { grep -v '^< [^|]*\]$' || true; }
}
snapshot before

# The version resource as Windows reads it.
version_info=$(probe version "$(windows_path "$exe")") || fail "the probe cannot read marlquill.exe's version resource"
value() { sed -n "s/^$1=//p" <<<"$version_info"; }
[ "$(value Fixed)" = "$major.$minor.$patch.0" ] || fail "the file version numbers are $(value Fixed), not $major.$minor.$patch.0"
for key in FileVersion ProductVersion; do
  [ "$(value $key)" = "$version" ] || fail "$key is '$(value $key)', not $version"
done
[ "$(value ProductName)" = Marlquill ] || fail "ProductName is '$(value ProductName)'"
[ "$(value OriginalFilename)" = marlquill.exe ] || fail "OriginalFilename is '$(value OriginalFilename)'"
[ -n "$(value FileDescription)" ] || fail "FileDescription is empty"
grep -q 'GPL-3.0-or-later' <<<"$(value LegalCopyright)" || fail "LegalCopyright '$(value LegalCopyright)' names no licence"
[ "$(value Icons)" = 1 ] || fail "Windows finds $(value Icons) icons in marlquill.exe, not 1"
ok "Windows reads version $version ($(value Fixed)), ProductName Marlquill, '$(value LegalCopyright)' and 1 icon"

# reg_query KEY [/s]: the values of a key (and with /s of those below it) as
# reg.exe reads them through Windows' calls, one a line: KEY|NAME|DATA, the
# key as reg.exe spells it in full, NAME "(Default)" for the key's default.
reg_query() {
  win reg query "$@" 2>/dev/null | awk '
    /^HKEY_/ { key = $0; next }
    /^    / { line = substr($0, 5); i = index(line, "    "); name = substr(line, 1, i - 1)
              rest = substr(line, i + 4); j = index(rest, "    ")
              print key "|" name "|" (j ? substr(rest, j + 4) : "") }'
}
# unix_path C:\WINDOWS\PATH: where that is in the prefix.
unix_path() { local path=${1#[Cc]:\\}; printf '%s/drive_c/%s' "$WINEPREFIX" "${path//\\//}"; }

progid=Marlquill.SaveState
# check_installation KIND FOLDER MENU BEFORE AFTER: what the installer of
# KIND (all: for all users, me: just for me) added between the snapshots
# BEFORE and AFTER: FOLDER (a Windows path) with the program, the Start-menu
# folder MENU (a Windows path), and in KIND's hive, and only there, the file
# type and the uninstall entry.
check_installation() {
  local kind=$1 folder=$2 menu_folder=$3 before=$4 after=$5 hive other long files menu added i classes
  local open_command entry size
  if [ "$kind" = all ]; then hive=HKLM other=HKCU long=HKEY_LOCAL_MACHINE; else hive=HKCU other=HKLM long=HKEY_CURRENT_USER; fi
  local installed; installed=$(unix_path "$folder")
  [ -d "$installed" ] || fail "$kind: nothing was installed into $folder"
  files=$(cd "$installed" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort | paste -sd ' ')
  [ "$files" = "LICENSE.txt Uninstall.exe marlquill.exe" ] || fail "$kind: $folder holds '$files'"
  cmp -s "$installed/marlquill.exe" "$exe" || fail "$kind: the installed marlquill.exe is not the zip's"
  cmp -s "$installed/LICENSE.txt" "$portable/LICENSE.txt" || fail "$kind: the installed LICENSE.txt is not the zip's"
  ok "$kind: $folder holds marlquill.exe (the zip's), LICENSE.txt and Uninstall.exe"

  menu=$(unix_path "$menu_folder")
  [ -f "$menu/Marlquill.lnk" ] || fail "$kind: $menu_folder has no Marlquill.lnk"
  [ -f "$menu/Uninstall.lnk" ] || fail "$kind: $menu_folder has no Uninstall.lnk"
  # A shell link holds its target's path (also as UTF-16, hence the NULs left out).
  tr -d '\0' <"$menu/Marlquill.lnk" | grep -aqF "$folder\\marlquill.exe" \
    || fail "$kind: Marlquill.lnk does not point to $folder\\marlquill.exe"
  ok "$kind: $menu_folder holds Marlquill.lnk, pointing to the installed exe, and Uninstall.lnk"

  # All ten extensions, in the registry as the installer left it on disk:
  # the hive's Software\Classes, with Marlquill's ProgID as their default and
  # in their "Open with" list; nothing in the other hive.
  added=$(registry_changes "$before" "$after")
  for i in 0 1 2 3 4 5 6 7 8 9; do
    grep -qxF "> $hive[Software\\\\Classes\\\\.gs$i]|@=\"$progid\"" <<<"$added" \
      || fail "$kind: the installer did not associate .gs$i with $progid in $hive"
    grep -qxF "> $hive[Software\\\\Classes\\\\.gs$i\\\\OpenWithProgids]|\"$progid\"=\"\"" <<<"$added" \
      || fail "$kind: the installer did not list $progid to open .gs$i with in $hive"
  done
  ! grep -q "^. $other\\[" <<<"$added" || { grep "^. $other\\[" <<<"$added" >&2; fail "$kind: the installer changed $other"; }
  ! grep -q '^< ' <<<"$added" || { grep '^< ' <<<"$added" >&2; fail "$kind: the installer removed or changed registry values"; }
  for i in 0 9; do
    grep -qxF "HKEY_CLASSES_ROOT\\.gs$i|(Default)|$progid" <<<"$(reg_query "HKCR\\.gs$i")" \
      || fail "$kind: reg.exe does not find .gs$i associated with $progid"
  done
  classes=$(reg_query "$hive\\Software\\Classes\\$progid" /s)
  open_command="\"$folder\\marlquill.exe\" \"%1\""
  grep -qxF "$long\\Software\\Classes\\$progid\\shell\\open\\command|(Default)|$open_command" <<<"$classes" \
    || { echo "$classes" >&2; fail "$kind: $progid's open command is not $open_command"; }
  grep -qxF "$long\\Software\\Classes\\$progid\\DefaultIcon|(Default)|$folder\\marlquill.exe,0" <<<"$classes" \
    || { echo "$classes" >&2; fail "$kind: $progid's icon is not the exe's"; }
  ok "$kind: .gs0 to .gs9 open as $progid with $open_command, with the exe's icon, in $hive only"

  entry=$(reg_query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Marlquill")
  entry_value() { sed -n "s/^HKEY_[^|]*|$1|//p" <<<"$entry"; }
  [ "$(entry_value DisplayName)" = Marlquill ] || { echo "$entry" >&2; fail "$kind: the list of installed programs in $hive has no Marlquill"; }
  [ "$(entry_value DisplayVersion)" = "$version" ] \
    || fail "$kind: the installed program's DisplayVersion is '$(entry_value DisplayVersion)', not $version"
  [ "$(entry_value UninstallString)" = "\"$folder\\Uninstall.exe\"" ] \
    || fail "$kind: the installed program's UninstallString is '$(entry_value UninstallString)'"
  [ "$(entry_value DisplayIcon)" = "$folder\\marlquill.exe" ] \
    || fail "$kind: the installed program's DisplayIcon is '$(entry_value DisplayIcon)'"
  [ "$(entry_value InstallLocation)" = "$folder" ] \
    || fail "$kind: the installed program's InstallLocation is '$(entry_value InstallLocation)'"
  # The size in KiB of the folder's files, which Windows shows.
  size=$(( ($(cat "$installed"/* | wc -c) + 1023) / 1024 ))
  [ "$(( $(entry_value EstimatedSize) ))" -ge $((size - 3)) ] && [ "$(( $(entry_value EstimatedSize) ))" -le "$size" ] \
    || fail "$kind: the installed program's EstimatedSize is '$(entry_value EstimatedSize)', not some $size (KiB)"
  ok "$kind: the list of installed programs in $hive shows Marlquill $version in $folder, $size KiB, with its icon and uninstaller"
}

echo "== the installer for all users, silently"
"$wine" "$installer" /S /AllUsers </dev/null || fail "the installer /S /AllUsers ended with status $?"
# Once every program has ended, Wine's server writes the registry to disk.
timeout 60 "$wineserver" -w || fail "Wine's processes did not end after the installer"
snapshot installed
all_users_folder='C:\Program Files\Marlquill'
all_users_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Marlquill'
check_installation all "$all_users_folder" "$all_users_menu" before installed

echo "== a save state opened through the association"
# A folder name with a space: the open command must quote the path.
mkdir -p "$WINEPREFIX/drive_c/My Saves"
save='C:\My Saves\gold.gs0'
win "$build/bin/save_state_tool.exe" fixture screenshots "$save" >/dev/null
[ -s "$WINEPREFIX/drive_c/My Saves/gold.gs0" ] || fail "the fixture was not written"
win cmd /c start "" "$save" >/dev/null || fail "start $save failed"
probe wait Edit1 30 || fail "Step 1 did not show after start $save"
shown=$(probe text Edit1)
[ "$shown" = "$save" ] || fail "Step 1 shows '$shown', not '$save'"
next_enabled() { [ "$(probe enabled Button1)" = 1 ]; }
until_true 5 next_enabled || fail "Next stays disabled for the save state opened through the association"
# The window's icons as Wine hands them to the X server: the small and the big one.
window=$(xdotool search --onlyvisible --classname '^marlquill\.exe$' | head -n 1)
[ -n "$window" ] || fail "no window of marlquill.exe is mapped"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | LC_ALL=C sort | paste -sd ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32)" ] || fail "Step 1's window carries the icons '$icons', not 16 and 32 px"
[ -z "${MARLQUILL_WINE_SCREENSHOTS:-}" ] || import -window root "$MARLQUILL_WINE_SCREENSHOTS/wine-association.png"
ok "start $save shows Step 1 with that path and Next enabled, in a window with the 16 and 32 px icons"
win taskkill /f /im marlquill.exe >/dev/null || fail "taskkill could not end marlquill.exe"
step1_gone() { ! probe text Edit1 >/dev/null 2>&1; }
until_true 10 step1_gone || fail "Step 1 stays shown after taskkill"

# Next, while Wine's server still runs for the program above: it need not
# start anew.
echo "== the exe from the zip"
save=$(windows_path "$work/gold.gs1")
win "$build/bin/save_state_tool.exe" fixture screenshots "$save" >/dev/null
"$wine" "$exe" "$save" </dev/null &
probe wait Edit1 30 || fail "Step 1 of the zip's marlquill.exe did not show"
shown=$(probe text Edit1)
[ "$shown" = "$save" ] || fail "Step 1 of the zip's marlquill.exe shows '$shown', not '$save'"
ok "the zip's marlquill.exe shows Step 1 with $save"
win taskkill /f /im marlquill.exe >/dev/null || fail "taskkill could not end marlquill.exe"
wait

echo "== the installer just for me, by keyboard, beside the one for all users"
local_app_data=$(win cmd /c echo %LOCALAPPDATA%)
app_data=$(win cmd /c echo %APPDATA%)
my_folder="$local_app_data\\Programs\\Marlquill"
my_menu="$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Marlquill"
"$wine" "$installer" </dev/null &
installer_pid=$!
setup_shown() { xdotool search --onlyvisible --name '^Marlquill Setup$' >/dev/null; }
until_true 30 setup_shown || fail "the installer's window did not show"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Marlquill Setup$' | head -n 1)"
# Each key as a person presses it, on the page that has the keyboard; a
# page changes while its key is handled, so the next key finds the next page.
press() { xdotool key "$@"; sleep 0.5; }
press Return                  # Welcome: Next
press Return                  # License: Next, with nothing to accept
press Tab Tab Down            # Choose Users: past Cancel to the buttons, down to "Install just for me"
[ -z "${MARLQUILL_WINE_SCREENSHOTS:-}" ] || import -window root "$MARLQUILL_WINE_SCREENSHOTS/wine-installer-users.png"
press Return                  # Next
press Return                  # Choose Install Location: Next
press Return                  # Choose Start Menu Folder: Install
# Once the files are in, the last page comes, whose Finish ends the installer.
for _ in $(seq 30); do
  kill -0 "$installer_pid" 2>/dev/null || break
  xdotool key Return
  sleep 1
done
! kill -0 "$installer_pid" 2>/dev/null || fail "the installer did not end after its last page"
wait "$installer_pid" || fail "the installer ended with status $?"
timeout 60 "$wineserver" -w || fail "Wine's processes did not end after the installer"
snapshot mine
check_installation me "$my_folder" "$my_menu" installed mine
# relative WINDOWS_PATH: the path as the snapshots list it.
relative() { local path=${1#[Cc]:\\}; printf './%s' "${path//\\//}"; }
folder_path=$(relative "$my_folder") menu_path=$(relative "$my_menu")
while read -r path; do
  case $path in
    "$folder_path" | "$folder_path"/* | "$menu_path" | "$menu_path"/*) ;;
    *) case $folder_path in "$path"/*) ;; *) fail "me: the installer added $path" ;; esac ;;
  esac
done < <(files_added installed mine)
[ -z "$(files_added mine installed)" ] || fail "me: the installer removed files: $(files_added mine installed | paste -sd ' ')"
ok "me: the installer added files only there and in the user's Start menu"

# Silently over it, it uninstalls that installation first and installs one
# just like it.
"$wine" "$installer" /S /CurrentUser </dev/null || fail "the installer /S /CurrentUser ended with status $?"
timeout 60 "$wineserver" -w || fail "Wine's processes did not end after the installer"
snapshot mine-again
changes="$(files_added mine mine-again)$(files_added mine-again mine)$(registry_changes mine mine-again)"
[ -z "$changes" ] || { echo "$changes" >&2; fail "me: installed with /S /CurrentUser over itself, it is not as it was"; }
ok "me: installed with /S /CurrentUser over itself, it is just as it was"

echo "== the uninstaller just for me, silently"
"$wine" "$my_folder\\Uninstall.exe" /S </dev/null || fail "the uninstaller /S ended with status $?"
# It finishes from a copy of itself in the temporary folder: wait until every
# program in the prefix has ended, which also writes the registry to disk.
timeout 60 "$wineserver" -w || fail "the uninstaller did not end within 60 s"
snapshot mine-removed
left=$(files_added installed mine-removed)
[ -z "$left" ] || fail "me: the uninstaller left files behind: $(echo $left)"
taken=$(files_added mine-removed installed)
[ -z "$taken" ] || fail "me: the uninstaller removed files it had not added: $(echo $taken)"
changes=$(registry_changes installed mine-removed)
[ -z "$changes" ] || { echo "$changes" >&2; fail "me: the registry is not as it was before the installation just for me"; }
grep -qxF "HKEY_CLASSES_ROOT\\.gs0|(Default)|$progid" <<<"$(reg_query 'HKCR\.gs0')" \
  || fail "me: .gs0 no longer opens with the installation for all users"
ok "me: the uninstaller took back exactly what its installer added; the installation for all users is as it was"

echo "== the uninstaller for all users, silently"
"$wine" "$all_users_folder\\Uninstall.exe" /S </dev/null || fail "the uninstaller /S ended with status $?"
timeout 60 "$wineserver" -w || fail "the uninstaller did not end within 60 s"
[ ! -e "$(unix_path "$all_users_folder")" ] || fail "$all_users_folder is still there"
[ ! -e "$(unix_path "$all_users_menu")" ] || fail "the Start menu still holds the Marlquill folder"
! win reg query "HKCR\\.gs0" >/dev/null 2>&1 || fail ".gs0 is still in the registry"
snapshot after
left=$(files_added before after)
[ -z "$left" ] || fail "the uninstaller left files behind: $(echo $left)"
changes=$(registry_changes before after)
[ -z "$changes" ] || { echo "$changes" >&2; fail "the registry is not as it was before the installations"; }
ok "the uninstaller removed every file, shortcut, registry key and value the installer added"

# The prefix is large (some 700 MB); the next run makes it anew.
"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
echo "package: the installer and the zip of Marlquill $version are fine ($SECONDS s)"
