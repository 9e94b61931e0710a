# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the desktop measurements: StartSession WORK NAME starts a
# virtual X server and a session bus of its own in WORK and exports what a Qt
# program needs to use them, setting xvfb and bus to their processes for the
# caller's cleanup. NAME is the calling script's, for its messages.
#
# A session bus of its own, as a desktop session has: without one, every Qt
# program's accessibility bridge spends milliseconds failing to start one
# (libdbus's autolaunch), and where in the start-up that happens differs from
# program to program.
StartSession() {
  local work=$1 name=$2
  # A free display; -displayfd says which once the server is ready, and
  # -noreset keeps it from resetting whenever its last client goes.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
      </dev/null >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "$name: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$work/bus" </dev/null >/dev/null 2>&1 &
  bus=$!
  for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
  [ -s "$work/bus" ] || { echo "$name: dbus-daemon did not start" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
