#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (apt-get only).
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config lld
      libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libstb-dev nettle-dev libicu-dev libglib2.0-dev
      dbus-daemon dbus-session-bus-common
      libgtest-dev libgmock-dev libbenchmark-dev clang-format-14 clang-14 libclang-rt-14-dev
      fonts-comfortaa fonts-dejavu-core
      xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl1 libegl-mesa0 libgl-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
