#!/usr/bin/env bash
# Configures the sanitizer build (ASan+UBSan, and the fuzz targets when clang is there) into the
# folder given (default build-asan): with Ninja when installed, no benchmarks, and line tables
# only for debug information, which is all the sanitizers' reports need.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-asan}"
compiler=()
fuzz=OFF
debug_info=-g1
if command -v clang++ >/dev/null; then
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
    fuzz=ON
    debug_info=-gline-tables-only
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$debug_info" \
    -DVORELLO_SANITIZE=ON -DVORELLO_FUZZ="$fuzz" -DVORELLO_BUILD_BENCH=OFF "${compiler[@]}" "${launcher[@]}" >/dev/null
