#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and play Quiet Rooms, but only those that are missing.
# With everything present it prints nothing and touches nothing.
#
#   tools/deps.sh [EXTRA_PACKAGE...]    extra packages are checked and installed along with the game's own
set -euo pipefail

PACKAGES=(
    # compiler and build tools
    g++ make cmake ninja-build pkg-config git ca-certificates
    # libraries the engine links
    libsdl2-dev libsdl2-mixer-dev libasound2-dev libbullet-dev librecast-dev nlohmann-json3-dev libfreetype-dev libstb-dev
    libspdlog-dev libfmt-dev libepoxy-dev libglm-dev libtinygltf-dev libsimdjson-dev
    # tests, benchmarks and the virtual display for render tests
    libgtest-dev libbenchmark-dev xvfb xauth mesa-utils libgl1-mesa-dri
    # sound and voice generators, fonts
    sox espeak-ng fonts-dejavu-core
)
PACKAGES+=("$@")

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "tools/deps.sh: no dpkg-query here; this installer knows Debian only." >&2
    echo "Install these packages (or your system's equivalents) yourself: ${PACKAGES[*]}" >&2
    exit 1
fi

# A package counts only when dpkg reports it fully installed; removed or half-configured ones are missing.
declare -A installed=()
while read -r name; do
    installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
    awk '$(NF-1) == "ok" && $NF == "installed" { print $1 }')

missing=()
for package in "${PACKAGES[@]}"; do
    [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $EUID -eq 0 ]]; then
    asRoot=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    asRoot=(sudo -n)
else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Installing them needs root. Run this, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

echo "Installing missing Debian packages: ${missing[*]}"
"${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q update
"${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends "${missing[@]}"
