#!/usr/bin/env bash
# Renders the console as it starts into docs/screenshot.png (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DALARM_TESTS=OFF >/dev/null
cmake --build build/release --target alarm-screenshot
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/release/alarm-screenshot docs/screenshot.png
echo "wrote docs/screenshot.png"
