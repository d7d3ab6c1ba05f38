#!/usr/bin/env bash
# shellcheck disable=SC2317  # functions called from traps and wait_for
# The console as a screen reader sees it: a virtual X display, a private D-Bus
# session bus and the AT-SPI bus with accessibility on, and a program on Qt's
# xcb platform inside them. Everything started here is stopped here.
#
#   scripts/atspi.sh tree  [BUILD_DIR]        the console's accessible tree
#   scripts/atspi.sh check [BUILD_DIR]        the console's text boxes carry the line's text (exit 1 if not)
#   scripts/atspi.sh listen [--query] PROGRAM [ARGS...]
#                                             PROGRAM with a client counting text events (--query: and asking back)
#   scripts/atspi.sh bus  PROGRAM [ARGS...]   PROGRAM with accessibility on and nobody listening
#   scripts/atspi.sh xvfb PROGRAM [ARGS...]   PROGRAM on the display alone, no bus
#
# BUILD_DIR defaults to build/release; alarm-console is built there if needed.
# ATSPI_TIMEOUT bounds the program's run (seconds; 60 for tree and check, 300 otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '7,12p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
(($#)) || usage
mode=$1
shift

./scripts/setup.sh

client=(/usr/bin/python3 tools/atspi/atspi_client.py)
case $mode in
  tree | check)
    build=${1:-build/release}
    if [ ! -f "$build/CMakeCache.txt" ]; then
      cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DALARM_TESTS=OFF >/dev/null
    fi
    cmake --build "$build" --target alarm-console >/dev/null
    program=("$build/alarm-console")
    limit=${ATSPI_TIMEOUT:-60}
    ;;
  listen)
    query=()
    if [ "${1:-}" = --query ]; then query=(--query); shift; fi
    (($#)) || usage
    program=("$@")
    limit=${ATSPI_TIMEOUT:-300}
    ;;
  bus | xvfb)
    (($#)) || usage
    program=("$@")
    limit=${ATSPI_TIMEOUT:-300}
    ;;
  *) usage ;;
esac

run=$(mktemp -d /tmp/atspi.XXXXXX)
# Every process started below inherits this, so that the clean-up finds those
# the buses start on their own (the registry daemon) as well.
export ATSPI_RUN="$run"
pids=()

cleanup() {
  local status=$? pid alive
  trap - EXIT INT TERM
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for _ in $(seq 20); do
    alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    ((alive)) || break
    sleep 0.1
  done
  for env in /proc/[0-9]*/environ; do
    pid=${env#/proc/}
    pid=${pid%/environ}
    [ "$pid" != $$ ] || continue
    if { tr '\0' '\n' <"$env"; } 2>/dev/null | grep -qxF "ATSPI_RUN=$run"; then kill -KILL "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$run"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to $1 tenths of a second for a command to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# A display of its own: Xvfb picks a free number and writes it when ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
pids+=($!)
wait_for 100 test -s "$run/display" || { cat "$run/xvfb.log" >&2; echo "atspi: Xvfb did not start" >&2; exit 2; }
DISPLAY=":$(cat "$run/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# dconf would be started by the bus launcher's settings look-up
export GSETTINGS_BACKEND=memory
mkdir -m 700 "$run/runtime"
export XDG_RUNTIME_DIR="$run/runtime"

if [ "$mode" = xvfb ]; then
  # no bus at all: nothing to connect to, nothing to start on demand
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$run/no-bus"
else
  # No service directories: nothing on this bus starts but what is started here.
  cat >"$run/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$run/session-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$run/session.conf" --nofork --nopidfile --print-address=3 3>"$run/bus-address" 2>"$run/dbus.log" &
  pids+=($!)
  wait_for 100 test -s "$run/bus-address" || { cat "$run/dbus.log" >&2; echo "atspi: dbus-daemon did not start" >&2; exit 2; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$run/bus-address")
  export DBUS_SESSION_BUS_ADDRESS

  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$run/launcher.log" 2>&1 &
  pids+=($!)
  has_a11y_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
  }
  wait_for 100 has_a11y_bus || { cat "$run/launcher.log" >&2; echo "atspi: the AT-SPI bus did not start" >&2; exit 2; }
  # What a desktop's accessibility switch sets; Qt reads it at start.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
fi

# In the background, so that an interrupt reaches the trap at once rather than
# when the run ends.
case $mode in
  tree | check | listen) timeout --kill-after=5 "$limit" "${client[@]}" "$mode" ${query[@]+"${query[@]}"} "${program[@]}" & ;;
  bus | xvfb) timeout --kill-after=5 "$limit" "${program[@]}" & ;;
esac
pids+=($!)
status=0
wait "$!" || status=$?
((status != 124 && status != 137)) || echo "atspi: stopped after $limit s" >&2
if [ "$mode" = listen ] || [ "$mode" = bus ]; then
  # The bus daemon copies every event from the program to each listener.
  a11y_bus=$(ps -o pid= --ppid "${pids[2]}" | head -n 1 | tr -d ' ')
  ticks=$(awk '{print $14 + $15}' "/proc/$a11y_bus/stat" 2>/dev/null || echo 0)
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "atspi: the AT-SPI bus daemon used %.1f s of CPU\n", t / hz }'
fi
exit "$status"
