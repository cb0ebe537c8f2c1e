# Debian packages the program, the tests and the package check need; sourced
# by run.sh, test.sh and the tools. apt-get update runs only when something is
# missing.

# Building the Linux program and running it: the compiler, CMake, Qt 6 Widgets
# (whose X platform plugin comes with its GUI library), xcb for the window
# manager hints, and a font of the metrics the windows are laid out for.
MARLQUILL_PROGRAM_PACKAGES=(
  build-essential cmake
  qt6-base-dev libgl-dev libxcb1-dev
  fonts-urw-base35
)

# The tests besides: GoogleTest, the fonts they compare with, the virtual X
# servers, the window manager and what drives and pictures the windows, and
# the Windows cross-build with Wine, its fonts, the icon tools and NSIS.
MARLQUILL_TEST_PACKAGES=(
  libgtest-dev
  fonts-dejavu-core
  xvfb xauth x11-utils openbox xdotool imagemagick
  at-spi2-core dbus-daemon libglib2.0-bin python3-dbus
  g++-mingw-w64-x86-64-posix googletest wine64 fonts-wine
  librsvg2-bin icoutils nsis file
)

MARLQUILL_PACKAGES=("${MARLQUILL_PROGRAM_PACKAGES[@]}" "${MARLQUILL_TEST_PACKAGES[@]}")

# Installs those of the named packages that are not installed yet.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Everything the program and the tests need, and the packages named besides.
install_missing_packages() {
  install_packages "${MARLQUILL_PACKAGES[@]}" "$@"
}

# What building and running the Linux program needs, and no more.
install_program_packages() {
  install_packages "${MARLQUILL_PROGRAM_PACKAGES[@]}"
}

# What tools/check-package.sh needs besides: the validators of the desktop
# files, the MIME database and its readers, man, Debian's package checker,
# and fontconfig's tools, which list the families of a font package.
MARLQUILL_PACKAGE_CHECK_PACKAGES=(
  desktop-file-utils appstream dpkg-dev libxml2-utils file
  shared-mime-info libglib2.0-bin xdg-utils
  man-db bsdextrautils lintian fontconfig
)
