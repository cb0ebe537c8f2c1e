# Debian packages the build, the tests and the program need; sourced by
# test.sh and run.sh. apt-get update runs only when something is missing.
MARLQUILL_PACKAGES=(
  build-essential cmake libgtest-dev
  qt6-base-dev libgl-dev libxcb1-dev
  fonts-dejavu-core fonts-urw-base35
  xvfb xauth x11-utils openbox xdotool imagemagick
  at-spi2-core dbus-daemon libglib2.0-bin python3-dbus
  g++-mingw-w64-x86-64-posix googletest wine64 fonts-wine
  librsvg2-bin icoutils nsis file
)

install_missing_packages() {
  local missing=() p
  for p in "${MARLQUILL_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What tools/check-package.sh needs besides: the validators of the desktop
# files, the MIME database and its readers, man, and Debian's package checker.
MARLQUILL_PACKAGE_CHECK_PACKAGES=(
  desktop-file-utils appstream dpkg-dev libxml2-utils file
  shared-mime-info libglib2.0-bin xdg-utils
  man-db bsdextrautils lintian
)
