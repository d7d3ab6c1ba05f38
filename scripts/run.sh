#!/usr/bin/env bash
# Sets up, builds and starts the console.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DALARM_TESTS=OFF >/dev/null
cmake --build build/release --target alarm-console
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "alarm-console: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
  exit 1
fi
exec build/release/alarm-console "$@"
