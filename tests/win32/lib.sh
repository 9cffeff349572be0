# Shared by the Win32 script tests, sourced after they are inside Xvfb:
# a private copy of the test run's Wine prefix with its own wineserver, so
# that the keyboard focus and the foreground window are this test's alone
# (one wineserver's desktop has one of each, whatever the X display).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
WIN32_TEST_PREFIX=$(mktemp -d "${ORBELUNE_WINEPREFIX:?}.private.XXXXXX")
cp -a "$ORBELUNE_WINEPREFIX/." "$WIN32_TEST_PREFIX/"
export WINEPREFIX=$WIN32_TEST_PREFIX
win32_test_cleanup() {
  [ -d "$WIN32_TEST_PREFIX" ] || return 0
  wineserver -k 2>/dev/null || true
  rm -rf "$WIN32_TEST_PREFIX"
}
