#!/bin/sh
# Runs a command on a virtual X display of its own: starts Xvfb on a free display
# number, sets DISPLAY for the command, and stops that server afterwards. Exits 77
# (a skipped test for CTest) when Xvfb is not installed.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed (the xvfb package): skipped" >&2
  exit 77
fi
number_file=$(mktemp)
# Xvfb writes the display number it took to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
server=$!
tries=0
while [ ! -s "$number_file" ] && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if [ ! -s "$number_file" ]; then
  echo "Xvfb did not report a display within 10 s" >&2
  kill "$server" 2>/dev/null
  rm -f "$number_file"
  exit 1
fi
DISPLAY=":$(head -n 1 "$number_file")"
export DISPLAY
rm -f "$number_file"
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
