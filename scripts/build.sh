#!/usr/bin/env bash
# Configures and builds Vorello in Release into ./build (or $VORELLO_BUILD_DIR), with Ninja when
# it is installed and the folder is new. Further arguments go to CMake, e.g.
# -DVORELLO_BUILD_BENCH=OFF.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORELLO_BUILD_DIR:-$root/build}"
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVORELLO_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
