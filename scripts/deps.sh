#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need, when any is missing:
# compilers and build tools (clang for the fuzz preset), the libraries the build links, the
# fonts the window system draws with, SDL2 for the desktop window, Python with ezdxf and
# matplotlib for the independent checks of saved drawings, and a virtual X server with xdotool
# and xwd for the tests of the desktop window.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libpng-dev libfreetype-dev fonts-liberation libcurl4-openssl-dev
  python3 python3-ezdxf python3-matplotlib
  libsdl2-dev xvfb xdotool x11-apps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
