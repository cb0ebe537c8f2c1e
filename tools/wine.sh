# Wine for a cross build's tests: the loader and the prefix that the build
# folder's CMake cache names (the toolchain finds the loader, the prefix lies
# inside the build folder). Sourced by tools/build-windows.sh and test.sh.

# wine_setting DIR NAME: a setting of DIR's CMake cache, empty when unset.
wine_setting() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt" 2>/dev/null
}

# wine_env DIR COMMAND...: runs COMMAND with DIR's Wine prefix.
wine_env() {
  local dir=$1; shift
  WINEPREFIX=$(wine_setting "$dir" MARLQUILL_WINEPREFIX) WINEDEBUG=-all "$@"
}

wine_server_of() {
  local loader
  loader=$(wine_setting "$1" MARLQUILL_WINE64)
  echo "$(dirname "$loader")/wineserver"
}

# wine_make_prefix DIR: makes DIR's prefix once (several seconds), with no
# .NET and no HTML engine, which the tests do not need and which Wine would
# offer to download; and gives it the classic fonts.
wine_make_prefix() {
  local dir=$1 prefix loader
  prefix=$(wine_setting "$dir" MARLQUILL_WINEPREFIX)
  loader=$(wine_setting "$dir" MARLQUILL_WINE64)
  [ -n "$prefix" ] && [ -n "$loader" ] || return 0
  if [ ! -f "$prefix/system.reg" ]; then
    echo "== making the Wine prefix $prefix"
    mkdir -p "$prefix"
    WINEDLLOVERRIDES="mscoree,mshtml=" wine_env "$dir" "$loader" wineboot --init
    wine_env "$dir" "$(wine_server_of "$dir")" --wait || true
  fi
  wine_add_fonts "$prefix"
}

# wine_add_fonts PREFIX: links fonts-wine's fonts (MS Sans Serif, Tahoma,
# Marlett...) into the prefix's C:\windows\Fonts, where a Windows installation
# has its own. Debian's Wine 8 lists them in the registry but never opens
# their folder, so without this every classic family falls back to a Linux
# font of other metrics (Nimbus Sans, DejaVu Sans), and lines laid out for
# MS Sans Serif get clipped at 144 dpi. Wine reads the folder when its server
# starts: link before that.
wine_add_fonts() {
  local fonts=$1/drive_c/windows/Fonts source=/usr/share/wine/fonts file
  [ -d "$source" ] && [ -d "$fonts" ] || return 0
  for file in "$source"/*; do
    [ -e "$fonts/${file##*/}" ] || ln -s "$file" "$fonts/"
  done
}

# wine_keep_server DIR / wine_stop_server DIR: one wineserver for the prefix
# and Wine's own services stay up in between, so that each test exe starts in
# a fraction of a second. The services are started here, detached from every
# output: whichever program starts them passes them its output, and ctest
# waits for a test's output to close, which a service holds open until it
# ends (some seconds after the last program, never while the server is kept).
wine_keep_server() {
  local dir=$1
  [ -n "$(wine_setting "$dir" MARLQUILL_WINEPREFIX)" ] || return 0
  wine_env "$dir" "$(wine_server_of "$dir")" --persistent </dev/null >/dev/null 2>&1
  wine_env "$dir" "$(wine_setting "$dir" MARLQUILL_WINE64)" cmd.exe /c exit </dev/null >/dev/null 2>&1
}
# Ends only the server of DIR's own prefix, never one of the user's.
wine_stop_server() {
  [ -n "$(wine_setting "$1" MARLQUILL_WINEPREFIX)" ] || return 0
  wine_env "$1" "$(wine_server_of "$1")" --kill 2>/dev/null || true
}
