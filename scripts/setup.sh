#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++            # build
  qt6-base-dev                     # Qt 6 Widgets, Gui, Test
  qt6-serialport-dev               # Qt Serial Port
  fonts-arphic-gbsn00lp            # Song face standing in for 宋体
  qt6-translations-l10n            # Qt's Chinese texts (message box buttons)
  libbenchmark-dev                 # benchmarks (Google Benchmark)
  clang libclang-rt-14-dev         # libFuzzer targets
  xvfb dbus-daemon dbus-bin        # the console as a screen reader sees it:
  at-spi2-core python3-pyatspi     #   a display, the buses and a client
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
