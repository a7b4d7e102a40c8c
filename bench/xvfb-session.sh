# Sourced by the bench scripts that run the game in a real window:
# start_xvfb WIDTHxHEIGHT starts Xvfb on a free-looking display with openbox
# on it and sets display, xvfb and wm (kill "$wm" "$xvfb" when done).
start_xvfb() {
  display=:$((50 + RANDOM % 40))
  Xvfb "$display" -screen 0 "$1x24" >/dev/null 2>&1 &
  xvfb=$!
  sleep 2
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 2
}
