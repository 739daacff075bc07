#!/usr/bin/env bash
# Installs every Debian package the project builds, tests or runs with, when it is missing.
# As root it uses apt-get; otherwise sudo when it works without a prompt or on a terminal;
# otherwise it prints the exact command to run and stops with status 1.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  libprotobuf-dev protobuf-compiler
  libbox2d-dev
  libpng-dev libjpeg-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfribidi-dev fonts-dejavu-core xvfb
  libcpp-httplib-dev
  libpcre2-dev
  clang-format-16
  clang-16 libfuzzer-16-dev libclang-rt-16-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
install_cmd=(env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  runner=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  runner=(sudo)
else
  echo "setup: these packages are missing and this user cannot install them. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
if ! "${runner[@]}" "${install_cmd[@]}"; then
  # The package lists may be stale or absent on a fresh machine.
  "${runner[@]}" apt-get update
  "${runner[@]}" "${install_cmd[@]}"
fi
