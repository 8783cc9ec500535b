#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmark (an X server and a
# window manager of its own) need, only those that are missing, then configures and builds
# Pelvanor in ./build. Sourced by ./run and ./test.
set -euo pipefail

PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql
          libgl-dev libpq-dev libsodium-dev libsqlite3-dev libxlsxwriter-dev poppler-utils xdg-utils fonts-liberation2 lld
          postgresql qt6-translations-l10n unzip locales xvfb openbox)

install_missing_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The regional settings the tests run the program under (tests/CMakeLists.txt).
TEST_LOCALES=(ca_ES.UTF-8 es_ES.UTF-8 en_GB.UTF-8 en_US.UTF-8)

generate_test_locales() {
    local missing=()
    for l in "${TEST_LOCALES[@]}"; do
        locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing+=("$l")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Generating locales: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    for l in "${missing[@]}"; do
        grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null ||
            echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    done
    $sudo locale-gen >/dev/null
}

# Builds the targets named after the source folder (every target when none is
# named). A fresh build folder is optimised as usual but gets no debugging data,
# which took about a quarter of the compile time (README, "Two commands"); a folder
# configured before keeps the build type it has.
build_pelvanor() {
    local root="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    local type=()
    [ -f "$root/build/CMakeCache.txt" ] ||
        type=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
    cmake -S "$root" -B "$root/build" -G Ninja "${type[@]}" >/dev/null
    cmake --build "$root/build" --parallel "${targets[@]}"
}
