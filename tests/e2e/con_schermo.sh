#!/bin/sh
# Runs the program given on a display of its own: a private Xvfb of
# 1400x900 (the server picks a free display number, so runs in parallel never
# collide), or Qt's offscreen platform where Xvfb is not installed.
if ! command -v Xvfb >/dev/null 2>&1; then
  QT_QPA_PLATFORM=offscreen exec "$@"
fi
fifo_dir=$(mktemp -d) || exit 1
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb=$!
read -r numero <"$fifo_dir/display"
if [ -z "$numero" ]; then
  echo "Xvfb non partito:" >&2
  cat "$fifo_dir/xvfb.log" >&2
  kill "$xvfb" 2>/dev/null
  rm -rf "$fifo_dir"
  exit 1
fi
DISPLAY=":$numero" QT_QPA_PLATFORM=xcb "$@"
esito=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$fifo_dir"
exit $esito
