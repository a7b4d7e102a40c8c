# Sourced by the bench scripts that run the game in a real window:
# start_xvfb WIDTHxHEIGHT starts Xvfb on a free display with openbox on it
# and sets display, xvfb and wm (kill "$wm" "$xvfb" when done). A display
# another X server holds is never shared: the figures would be of its screen.
start_xvfb() {
  local n
  for _ in $(seq 20); do
    n=$((50 + RANDOM % 40))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$1x24" >/dev/null 2>&1 &
    xvfb=$!
    sleep 2
    if kill -0 "$xvfb" 2>/dev/null; then
      display=:$n
      DISPLAY=$display openbox >/dev/null 2>&1 &
      wm=$!
      sleep 2
      return 0
    fi
  done
  echo "start_xvfb: no free X display" >&2
  return 1
}
