#!/bin/sh
# Starts (start) or ends (stop) the wine session that the Windows tests run
# in: a wineserver that stays, with the prefix made and its services up.
# Started here, they hold no test's pipes: a service started by the first
# program of a test would keep that test's standard output and error open,
# and the test waiting for their end would wait for ever.
#   tests/windows/wine_session.sh start|stop
set -eu
export WINEDEBUG=-all
case ${1:-} in
  start)
    wineserver -p </dev/null >/dev/null 2>&1 || true  # one that runs already stays
    wine cmd /c exit </dev/null >/dev/null 2>&1
    echo "wine is ready: $(wine --version)" ;;
  stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    echo "wine is stopped" ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2 ;;
esac
