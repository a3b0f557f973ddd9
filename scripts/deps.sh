#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the timing scripts (Xvfb) need, only when
# some are missing.
set -euo pipefail
packages=(build-essential cmake pkg-config ninja-build libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libepoxy-dev libstb-dev zlib1g-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-dejavu-core libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
