#!/usr/bin/env bash
# Checks the installation and the Debian package of an already configured and
# built build folder (default: build/ of the project):
#   - `cmake --install` into a temporary staging folder installs exactly the
#     program, the desktop entry, the icon, the AppStream metainfo, the
#     shared-mime-info package of the save states' MIME type, the manual page,
#     the changelog and the copyright file;
#   - `cpack -G DEB` makes a .deb holding exactly those files under /usr, with
#     sane control fields (Package, Version, Architecture, Maintainer,
#     Description, non-empty Depends) and no maintainer scripts: Debian's
#     shared-mime-info and desktop-file-utils update their caches through dpkg
#     file triggers on /usr/share/mime/packages and /usr/share/applications;
#   - the desktop entry passes desktop-file-validate, the metainfo passes
#     `appstreamcli validate --no-net`, the icon is well-formed XML, and the
#     three agree on the application id;
#   - the manual page and the changelog are compressed with gzip -9 -n (no
#     name, no time stamp); the page renders with `man -l` without a warning,
#     has its sections, the version, and exactly the options --help lists
#     (which runs without a display); the changelog is the repository's,
#     parses, and its latest entry is the project's version;
#   - the licence: the copyright file is the repository's, in Debian's
#     machine-readable format, GPL-3.0-or-later and pointing to Debian's
#     copy of the GPL-3; the metainfo's project_license is the same; LICENSE
#     is the GPL-3's own text;
#   - Depends names, in one entry, only packages of a font the windows are
#     laid out for; each, unpacked alone into a root of its own (from this
#     machine or through apt-get download, else checked by name), gives
#     fontconfig one of the families the program asks for;
#   - lintian, Debian's package checker, reports no error and no warning on
#     the .deb;
#   - the MIME package is well-formed, has the expected structure (Debian ships
#     no schema for it) and update-mime-database reads it without a complaint;
#     the desktop entry, the metainfo and the package agree on the type;
#   - with the MIME database and the desktop entry cache built for the staged
#     tree only (update-mime-database, update-desktop-database) and XDG_* set
#     to that tree and empty folders, `gio info` reports the type for a
#     gold.gs0, `gio mime` lists the desktop entry for the type, and so does
#     `xdg-mime query default`. gio reads the shared-mime-info database
#     itself; xdg-mime without a desktop environment would guess the file
#     type with file(1), which knows nothing of the type.
# Exits non-zero with a message on the first failure.
#
# Usage: tools/check-package.sh [build-dir]
set -euo pipefail

caller_dir=$PWD
cd "$(dirname "$0")/.."
project_dir=$PWD

build_arg=${1:-build}
case $build_arg in
  /*) build_dir=$build_arg ;;
  *) if [ -d "$caller_dir/$build_arg" ]; then build_dir=$caller_dir/$build_arg
     else build_dir=$project_dir/$build_arg; fi ;;
esac

fail() { echo "check-package: FAIL: $*" >&2; exit 1; }
ok() { echo "check-package: ok: $*"; }

# shellcheck source=tools/deps.sh
. tools/deps.sh
install_missing_packages "${MARLQUILL_PACKAGE_CHECK_PACKAGES[@]}"

[ -f "$build_dir/CMakeCache.txt" ] || fail "$build_dir is not a configured build folder (no CMakeCache.txt)"
build_dir=$(cd "$build_dir" && pwd)
[ -f "$build_dir/CPackConfig.cmake" ] \
  || fail "$build_dir has no CPackConfig.cmake; configure it again with the current CMakeLists.txt"
[ -x "$build_dir/bin/marlquill" ] || fail "$build_dir/bin/marlquill is missing; build the folder first"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt" | head -n 1; }
version=$(cache_value CMAKE_PROJECT_VERSION)
[ -n "$version" ] || fail "no CMAKE_PROJECT_VERSION in $build_dir/CMakeCache.txt"

app_id=io.github.marlquill.Marlquill
desktop_file=usr/share/applications/$app_id.desktop
icon_file=usr/share/icons/hicolor/scalable/apps/$app_id.svg
metainfo_file=usr/share/metainfo/$app_id.metainfo.xml
mime_file=usr/share/mime/packages/$app_id.xml
mime_type=application/x-hellogb-save-state
man_file=usr/share/man/man1/marlquill.1.gz
changelog_file=usr/share/doc/marlquill/changelog.gz
copyright_file=usr/share/doc/marlquill/copyright
licence=GPL-3.0-or-later
expected_files=$(printf '%s\n' usr/bin/marlquill "$desktop_file" "$icon_file" "$metainfo_file" "$mime_file" \
  "$man_file" "$changelog_file" "$copyright_file" | LC_ALL=C sort)

work=$(mktemp -d "${TMPDIR:-/tmp}/marlquill-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Compares a sorted list of files (relative, no leading ./) with the expected one.
check_file_list() {
  local what=$1 actual=$2
  if [ "$actual" != "$expected_files" ]; then
    { echo "expected files:"; echo "$expected_files" | sed 's/^/  /'
      echo "actual files:"; echo "$actual" | sed 's/^/  /'; } >&2
    fail "$what does not hold exactly the expected files"
  fi
  ok "$what holds exactly the expected files"
}

# Validates the desktop entry, metainfo and icon found under a root folder.
validate_tree() {
  local what=$1 root=$2 out
  out=$(desktop-file-validate "$root/$desktop_file" 2>&1) \
    || { echo "$out" >&2; fail "desktop-file-validate rejects the desktop entry of $what"; }
  if echo "$out" | grep -Eq '(error|warning):'; then
    echo "$out" >&2; fail "desktop-file-validate reports problems in the desktop entry of $what"
  fi
  [ -z "$out" ] || echo "$out" | sed 's/^/  desktop-file-validate: /' # hints only
  ok "desktop-file-validate passes on the desktop entry of $what"

  out=$(appstreamcli validate --no-net "$root/$metainfo_file" 2>&1) \
    || { echo "$out" >&2; fail "appstreamcli validate rejects the metainfo of $what"; }
  echo "$out" | sed '/^$/d; s/^/  appstreamcli: /'
  ok "appstreamcli validate --no-net passes on the metainfo of $what"

  xmllint --noout "$root/$icon_file" || fail "the icon of $what is not well-formed XML"
  grep -q '<svg' "$root/$icon_file" || fail "the icon of $what is not an SVG image"
  ok "the icon of $what is a well-formed SVG file"

  grep -qx 'Exec=marlquill %f' "$root/$desktop_file" \
    || fail "the desktop entry of $what does not run marlquill with the file"
  grep -qx "Icon=$app_id" "$root/$desktop_file" || fail "the desktop entry of $what does not name the icon $app_id"
  grep -q "<id>$app_id</id>" "$root/$metainfo_file" || fail "the metainfo of $what does not carry the id $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/$metainfo_file" \
    || fail "the metainfo of $what does not launch $app_id.desktop"
  grep -q "<release version=\"$version\"" "$root/$metainfo_file" \
    || fail "the metainfo of $what has no release $version"
  ok "desktop entry, icon and metainfo of $what agree on $app_id and version $version"

  validate_mime_package "$what" "$root"
  check_file_type "$what" "$root"
  validate_documents "$what" "$root"
}

# A gzip file made with -9 -n: maximum compression, and neither the original
# name (flag bit 3) nor a time stamp in its header.
check_gzip_n9() {
  local what=$1 file=$2 header
  gzip -t "$file" || fail "$what is not a sound gzip file"
  file -b "$file" | grep -q 'max compression' || fail "$what is not compressed with gzip -9"
  header=$(od -An -tx1 -N8 "$file" | tr -d ' \n')
  [ "${header:6:2}" = 00 ] && [ "${header:8:8}" = 00000000 ] \
    || fail "$what carries a name or a time stamp in its gzip header ($header); compress it with gzip -n"
}

# The options a help text lists: the first column of its "Options:" block,
# one option a line, without their value names.
help_options() {
  sed -n '/^Options:$/,/^$/p' | sed -n 's/^  \(-[^ ].*\)$/\1/p' | sed 's/  .*//; s/ <[^>]*>//g' \
    | tr ',' '\n' | sed 's/^ *//; /^$/d' | LC_ALL=C sort
}

# The options the rendered manual page lists under OPTIONS: its tagged
# paragraphs, indented by seven spaces.
man_options() {
  sed -n '/^OPTIONS$/,/^[A-Z]/p' | sed -n 's/^       \(-[^ ].*\)$/\1/p' | sed 's/ [^-,].*//' \
    | tr ',' '\n' | sed 's/^ *//; /^$/d' | LC_ALL=C sort
}

# The manual page, the changelog and the copyright file under a root folder,
# and the licence they state.
validate_documents() {
  local what=$1 root=$2 out page section help_list man_list
  check_gzip_n9 "the manual page of $what" "$root/$man_file"
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$man_file" 2>&1 >/dev/null) \
    || { echo "$out" >&2; fail "man cannot format the manual page of $what"; }
  [ -z "$out" ] || { echo "$out" >&2; fail "man warns about the manual page of $what"; }
  page=$(LC_ALL=C MANWIDTH=200 man -l "$root/$man_file" 2>/dev/null | col -bx) \
    || fail "man -l cannot show the manual page of $what"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES 'EXIT STATUS'; do
    grep -qx "$section" <<<"$page" || fail "the manual page of $what has no section $section"
  done
  grep -q '^       marlquill - ' <<<"$page" || fail "the manual page of $what does not name marlquill in NAME"
  echo "$page" | grep -Eq "^marlquill $version +" || fail "the manual page of $what is not of version $version"
  for word in WINEPREFIX dosdevices 'drive letter'; do
    grep -q "$word" <<<"$page" || fail "the manual page of $what does not say how Wine's drive letters work ($word)"
  done
  help_list=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build_dir/bin/marlquill" --help | help_options) \
    || fail "marlquill --help fails without a display"
  [ -n "$help_list" ] || fail "marlquill --help lists no options"
  man_list=$(echo "$page" | man_options)
  if [ "$help_list" != "$man_list" ]; then
    { echo "--help lists:"; echo "$help_list" | sed 's/^/  /'
      echo "the manual page lists:"; echo "$man_list" | sed 's/^/  /'; } >&2
    fail "the manual page of $what and --help list different options"
  fi
  ok "the manual page of $what shows with man -l, without warnings, with the options of --help ($(echo $help_list))"

  check_gzip_n9 "the changelog of $what" "$root/$changelog_file"
  gzip -dc "$root/$changelog_file" | cmp -s - packaging/changelog \
    || fail "the changelog of $what is not packaging/changelog"
  out=$(dpkg-parsechangelog -l packaging/changelog -S Version 2>&1) \
    || { echo "$out" >&2; fail "dpkg-parsechangelog cannot read packaging/changelog"; }
  [ "$out" = "$version" ] || fail "the latest entry of packaging/changelog is $out, not the project's version $version"
  ok "the changelog of $what is packaging/changelog, gzip -9 -n, latest entry $version"

  cmp -s "$root/$copyright_file" packaging/copyright || fail "the copyright file of $what is not packaging/copyright"
  head -n 1 "$root/$copyright_file" \
    | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file of $what is not in Debian's machine-readable format"
  # The paragraph of all files names the licence, and one paragraph states it.
  awk -v RS= '/^Files: \*\n/' "$root/$copyright_file" | grep -qx "License: $licence" \
    || fail "the copyright file of $what does not put all files under $licence"
  awk -v RS= '/^License: /' "$root/$copyright_file" | grep -qF '/usr/share/common-licenses/GPL-3"' \
    || fail "the copyright file of $what does not point to /usr/share/common-licenses/GPL-3"
  [ "$(xmllint --xpath 'string(/component/project_license)' "$root/$metainfo_file")" = "$licence" ] \
    || fail "the metainfo of $what does not give $licence as project_license"
  ok "the copyright file of $what is in Debian's format under $licence; the metainfo's project_license agrees"
}

# xmllint's value of an XPath expression over the MIME package.
mime_xpath() { xmllint --xpath "$2" "$1/$mime_file"; }

# The MIME package: one type, its comment, a generic icon and the globs
# *.gs0 to *.gs9, in the shared-mime-info namespace; named by the desktop
# entry and the metainfo.
validate_mime_package() {
  local what=$1 root=$2 i
  xmllint --noout "$root/$mime_file" || fail "the MIME package of $what is not well-formed XML"
  [ "$(mime_xpath "$root" "namespace-uri(/*)")" = http://www.freedesktop.org/standards/shared-mime-info ] \
    && [ "$(mime_xpath "$root" "local-name(/*)")" = mime-info ] \
    || fail "the root of the MIME package of $what is not a shared-mime-info mime-info element"
  [ "$(mime_xpath "$root" "count(/*/*)")" = 1 ] \
    && [ "$(mime_xpath "$root" "string(/*/*[local-name()='mime-type']/@type)")" = "$mime_type" ] \
    || fail "the MIME package of $what does not declare exactly the type $mime_type"
  [ "$(mime_xpath "$root" "count(/*/*/*[not(local-name()='comment' or local-name()='generic-icon' or local-name()='glob')])")" = 0 ] \
    || fail "the MIME package of $what holds elements other than comment, generic-icon and glob"
  [ -n "$(mime_xpath "$root" "string(/*/*/*[local-name()='comment'])")" ] \
    || fail "the MIME type of $what has no comment"
  [ "$(mime_xpath "$root" "count(/*/*/*[local-name()='glob'])")" = 10 ] \
    || fail "the MIME type of $what does not have exactly ten globs"
  for i in 0 1 2 3 4 5 6 7 8 9; do
    [ "$(mime_xpath "$root" "count(/*/*/*[local-name()='glob'][@pattern='*.gs$i'])")" = 1 ] \
      || fail "the MIME type of $what lacks the glob *.gs$i"
  done
  grep -qx "MimeType=$mime_type;" "$root/$desktop_file" || fail "the desktop entry of $what does not declare $mime_type"
  grep -q "<mediatype>$mime_type</mediatype>" "$root/$metainfo_file" \
    || fail "the metainfo of $what does not provide $mime_type"
  ok "the MIME package of $what declares $mime_type for *.gs0 to *.gs9; desktop entry and metainfo name it"
}

# Builds the MIME database and the desktop entry cache of the tree under root
# in a folder of their own, and asks gio and xdg-mime what a gold.gs0 is and
# what opens it, seeing only that tree and the system's base types.
check_file_type() {
  local what=$1 root=$2 xdg out registered
  xdg=$(mktemp -d "$work/xdg.XXXXXX")
  mkdir -p "$xdg/share" "$xdg/data-home" "$xdg/config-home" "$xdg/config-dirs" "$xdg/files"
  cp -R "$root/usr/share/mime" "$root/usr/share/applications" "$xdg/share/"
  head -c 16384 /dev/zero >"$xdg/files/gold.gs0"
  # GLib lists a desktop entry only when its Exec program is on PATH.
  local env=(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION GIO_USE_VFS=local
    "XDG_DATA_DIRS=$xdg/share:/usr/share" "XDG_DATA_HOME=$xdg/data-home"
    "XDG_CONFIG_HOME=$xdg/config-home" "XDG_CONFIG_DIRS=$xdg/config-dirs"
    "PATH=$root/usr/bin:$PATH")

  out=$("${env[@]}" update-mime-database "$xdg/share/mime" 2>&1) \
    || { echo "$out" >&2; fail "update-mime-database fails on the MIME package of $what"; }
  [ -z "$out" ] || { echo "$out" >&2; fail "update-mime-database complains about the MIME package of $what"; }
  out=$(update-desktop-database "$xdg/share/applications" 2>&1) \
    || { echo "$out" >&2; fail "update-desktop-database fails on the desktop entry of $what"; }
  [ -z "$out" ] || { echo "$out" >&2; fail "update-desktop-database complains about the desktop entry of $what"; }
  grep -qx "$mime_type=$app_id.desktop;" "$xdg/share/applications/mimeinfo.cache" \
    || fail "update-desktop-database does not list $app_id.desktop for $mime_type ($what)"

  out=$(LC_ALL=C "${env[@]}" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$xdg/files/gold.gs0") \
    || fail "gio info cannot read the sample gold.gs0"
  if grep -q "content-type: $mime_type\$" <<<"$out"; then
    echo "  note: this machine's own MIME database already knows $mime_type (is marlquill installed?)"
  else
    ok "without the tree of $what, gio info does not report $mime_type for gold.gs0"
  fi
  out=$(LC_ALL=C "${env[@]}" gio info -a standard::content-type "$xdg/files/gold.gs0") \
    || fail "gio info cannot read the sample gold.gs0"
  grep -q "content-type: $mime_type\$" <<<"$out" \
    || { echo "$out" >&2; fail "gio info does not report $mime_type for gold.gs0 with the MIME database of $what"; }
  ok "gio info reports $mime_type for gold.gs0 with the MIME database of $what"

  out=$(LC_ALL=C "${env[@]}" gio mime "$mime_type") || fail "gio mime $mime_type fails ($what)"
  registered=$(echo "$out" | sed -n '/^Registered applications:/,/^[^[:space:]]/{/^[[:space:]]/p}' | tr -d '[:space:]')
  [ "$registered" = "$app_id.desktop" ] \
    || { echo "$out" >&2; fail "gio mime does not list $app_id.desktop alone for $mime_type ($what)"; }
  ok "gio mime lists $app_id.desktop for $mime_type ($what)"
  out=$("${env[@]}" xdg-mime query default "$mime_type") || fail "xdg-mime query default $mime_type fails ($what)"
  [ "$out" = "$app_id.desktop" ] \
    || fail "xdg-mime query default $mime_type gives '$out', not $app_id.desktop ($what)"
  ok "xdg-mime query default $mime_type gives $app_id.desktop ($what)"
}

echo "== the licence"
cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL-3"
ok "LICENSE is the GPL-3's own text"

echo "== cmake --install $build_dir (prefix /usr, staged)"
stage=$work/stage
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_file_list "the installation" \
  "$(cd "$stage" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
[ -x "$stage/usr/bin/marlquill" ] || fail "the installed usr/bin/marlquill is not executable"
validate_tree "the installation" "$stage"

echo "== cpack -G DEB"
package_dir=$work/package
(cd "$build_dir" && cpack -G DEB -B "$package_dir") >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$package_dir"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack did not make exactly one .deb in its output folder"
fi
deb=${debs[0]}
ok "cpack made $(basename "$deb")"

contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot read $(basename "$deb")"
# Entries of dpkg-deb -c: permissions owner size date time path [-> target].
check_file_list "the package" \
  "$(echo "$contents" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)"
bad_dirs=$(echo "$contents" | awk '$1 ~ /^d/ { print $6 }' | sed 's|^\./||; s|/$||' \
  | grep -Ev '^(|usr|usr/bin|usr/share|usr/share/applications|usr/share/doc|usr/share/doc/marlquill|usr/share/man|usr/share/man/man1|usr/share/icons|usr/share/icons/hicolor|usr/share/icons/hicolor/scalable|usr/share/icons/hicolor/scalable/apps|usr/share/metainfo|usr/share/mime|usr/share/mime/packages)$' || true)
[ -z "$bad_dirs" ] || fail "the package holds unexpected directories: $bad_dirs"
echo "$contents" | grep -Eq '^-rwxr-xr-x .* \./usr/bin/marlquill$' \
  || fail "usr/bin/marlquill in the package is not mode 0755"
ok "the package holds only the expected directories; usr/bin/marlquill is mode 0755"

# The caches of MIME types and desktop entries are updated by dpkg file
# triggers of shared-mime-info and desktop-file-utils, so the package needs no
# maintainer scripts of its own.
control_members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | LC_ALL=C sort | tr '\n' ' ')
[ "$control_members" = "control md5sums " ] \
  || fail "the package's control archive holds more than control and md5sums: $control_members"
for trigger in shared-mime-info:/usr/share/mime/packages desktop-file-utils:/usr/share/applications; do
  grep -Eqx "interest(-noawait)? ${trigger#*:}" "/var/lib/dpkg/info/${trigger%%:*}.triggers" \
    || fail "${trigger%%:*} has no dpkg trigger on ${trigger#*:}; the package would need a postinst"
done
ok "the package has no maintainer scripts; shared-mime-info and desktop-file-utils trigger on its folders"

field() { dpkg-deb -f "$deb" "$1"; }
dpkg-deb -I "$deb" >"$work/info.txt" || fail "dpkg-deb -I cannot read $(basename "$deb")"
# The control fields: the lines of dpkg-deb -I after its archive summary.
grep -E '^  ?[A-Z][A-Za-z-]*:|^  ' "$work/info.txt" | grep -Ev '^ +[0-9]+ bytes,' | sed 's/^/  /'
[ "$(field Package)" = marlquill ] || fail "Package is '$(field Package)', not marlquill"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] \
  || fail "Architecture is '$(field Architecture)', not $(dpkg --print-architecture)"
[ -n "$(field Maintainer)" ] || fail "Maintainer is empty"
[ -n "$(field Description)" ] || fail "Description is empty"
depends=$(field Depends)
[ -n "$depends" ] || fail "Depends is empty"
depends_names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for lib in libc6 libstdc++6 libqt6widgets6; do
  echo "$depends_names" | grep -Fxq "$lib" || fail "Depends lacks $lib: $depends"
done
ok "control fields are sane (Package marlquill, Version $version, Depends: $depends)"

echo "== the font the windows are laid out for"
# The families that stand in for MS Sans Serif, whose metrics the windows
# are laid out for (DejaVu Sans, which a Debian root has anyway, runs wider
# and cuts the longest lines). One of Depends' entries must name only
# packages that bring one of them, so that apt cannot satisfy it with another.
layout_families=("Liberation Sans" "Arimo" "Nimbus Sans" "Arial")
font_entry=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -E '(^|\| *)(fonts|ttf)-' | head -n 1 || true)
[ -n "$font_entry" ] \
  || fail "Depends names no font, so a machine with only DejaVu Sans cuts the windows' longest lines: $depends"
# Each package of the entry, unpacked into a root of its own that holds no
# other font, with fontconfig pointed at that root alone: what the program
# finds on a machine where apt chose that package. (A whole Debian root made
# by debootstrap would show the same fonts and take minutes and a download of
# its own each run.) The package comes from this machine's installation, or
# else from the archive through apt-get download; where neither can be had,
# only its name is checked.
checked=() unchecked=()
for package in $(echo "$font_entry" | tr '|' '\n' | sed 's/^ *//; s/[ (].*//'); do
  root=$work/font-root-$package
  mkdir -p "$root/files"
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    dpkg-query -L "$package" | { grep -Ei '\.(ttf|otf|pfb|t1|ttc)$' || true; } | while read -r file; do
      if [ -f "$file" ]; then cp "$file" "$root/files/"; fi
    done
    from="installed"
  elif (cd "$root" && apt-get download -qq "$package" >"$root/download.log" 2>&1) \
    && dpkg-deb -x "$root"/*.deb "$root/files"; then
    from="apt-get download"
  else
    echo "  note: $package is not installed and apt-get download cannot get it ($(grep -m 1 -E '^(E|W):' "$root/download.log" || echo 'no archive reachable')); only its name is checked"
    unchecked+=("$package")
    continue
  fi
  cat >"$root/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$root/files</dir>
  <cachedir>$root/cache</cachedir>
</fontconfig>
CONF
  families=$(FONTCONFIG_FILE=$root/fonts.conf fc-list : family | tr ',' '\n' | LC_ALL=C sort -u)
  found=
  for family in "${layout_families[@]}"; do
    if grep -Fxq "$family" <<<"$families"; then found=$family; break; fi
  done
  [ -n "$found" ] \
    || fail "$package, which Depends offers for the windows' font, brings none of ${layout_families[*]} (only: $(echo $families))"
  ok "$package ($from), alone in a root, gives the windows $found"
  checked+=("$package")
done
if [ ${#unchecked[@]} -gt 0 ]; then
  for package in "${unchecked[@]}"; do
    case $package in
      fonts-liberation2 | fonts-liberation | fonts-urw-base35 | fonts-croscore) ;;
      *) fail "Depends offers $package for the windows' font, which is not one known to bring ${layout_families[*]}" ;;
    esac
  done
fi
ok "Depends brings a font the windows are laid out for: $font_entry (${#checked[@]} unpacked and checked, ${#unchecked[@]} by name only)"

echo "== contents of the package"
extract=$work/extract
dpkg-deb -x "$deb" "$extract" || fail "dpkg-deb -x cannot unpack $(basename "$deb")"
file -b "$extract/usr/bin/marlquill" 2>/dev/null | grep -q '^ELF' \
  || fail "usr/bin/marlquill in the package is not an ELF executable"
validate_tree "the package" "$extract"

echo "== lintian"
# lintian exits with 2 on an error or warning (--fail-on); the info tags it
# prints besides are hints that do not fail the check.
set +e
out=$(lintian --display-info --fail-on error,warning "$deb" 2>&1)
status=$?
set -e
[ -z "$out" ] || echo "$out" | sed 's/^/  lintian: /'
if [ $status -ne 0 ] || echo "$out" | grep -Eq '^[EW]: '; then
  fail "lintian reports errors or warnings on $(basename "$deb") (status $status)"
fi
ok "lintian reports no error and no warning on $(basename "$deb")"

echo "== the installation and the package of $build_dir are fine"
