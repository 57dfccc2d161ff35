#!/usr/bin/env bash
# Configures the sanitizer build (ASan+UBSan, and the fuzz targets when clang is there) into the
# folder given (default build-asan).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-asan}"
compiler=()
fuzz=OFF
if command -v clang++ >/dev/null; then
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
    fuzz=ON
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVORELLO_SANITIZE=ON -DVORELLO_FUZZ="$fuzz" \
    -DVORELLO_BUILD_BENCH=OFF "${compiler[@]}" "${launcher[@]}" >/dev/null
