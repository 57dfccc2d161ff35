#!/usr/bin/env bash
# Configures and builds Vorello in Release into ./build (or $VORELLO_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORELLO_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORELLO_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
