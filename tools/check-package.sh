#!/usr/bin/env bash
# Checks the installation and the Debian package of an already configured and
# built build folder (default: build/ of the project):
#   - `cmake --install` into a temporary staging folder installs exactly the
#     program, the desktop entry, the icon and the AppStream metainfo;
#   - `cpack -G DEB` makes a .deb holding exactly those files under /usr, with
#     sane control fields (Package, Version, Architecture, Maintainer,
#     Description, non-empty Depends);
#   - the desktop entry passes desktop-file-validate, the metainfo passes
#     `appstreamcli validate --no-net`, the icon is well-formed XML, and the
#     three agree on the application id.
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
install_missing_packages desktop-file-utils appstream dpkg-dev libxml2-utils file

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
expected_files=$(printf '%s\n' usr/bin/marlquill "$desktop_file" "$icon_file" "$metainfo_file" | LC_ALL=C sort)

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

  grep -qx 'Exec=marlquill' "$root/$desktop_file" || fail "the desktop entry of $what does not run marlquill"
  grep -qx "Icon=$app_id" "$root/$desktop_file" || fail "the desktop entry of $what does not name the icon $app_id"
  grep -q "<id>$app_id</id>" "$root/$metainfo_file" || fail "the metainfo of $what does not carry the id $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/$metainfo_file" \
    || fail "the metainfo of $what does not launch $app_id.desktop"
  grep -q "<release version=\"$version\"" "$root/$metainfo_file" \
    || fail "the metainfo of $what has no release $version"
  ok "desktop entry, icon and metainfo of $what agree on $app_id and version $version"
}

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
  | grep -Ev '^(|usr|usr/bin|usr/share|usr/share/applications|usr/share/icons|usr/share/icons/hicolor|usr/share/icons/hicolor/scalable|usr/share/icons/hicolor/scalable/apps|usr/share/metainfo)$' || true)
[ -z "$bad_dirs" ] || fail "the package holds unexpected directories: $bad_dirs"
echo "$contents" | grep -Eq '^-rwxr-xr-x .* \./usr/bin/marlquill$' \
  || fail "usr/bin/marlquill in the package is not mode 0755"
ok "the package holds only the expected directories; usr/bin/marlquill is mode 0755"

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

echo "== contents of the package"
extract=$work/extract
dpkg-deb -x "$deb" "$extract" || fail "dpkg-deb -x cannot unpack $(basename "$deb")"
file -b "$extract/usr/bin/marlquill" 2>/dev/null | grep -q '^ELF' \
  || fail "usr/bin/marlquill in the package is not an ELF executable"
validate_tree "the package" "$extract"

echo "== the installation and the package of $build_dir are fine"
