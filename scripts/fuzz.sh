#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers (clang, ASan+UBSan) and runs each on a copy of
# its seed corpus in tests/fuzz/corpus for a bounded time.
#   scripts/fuzz.sh [seconds per target, default 30] [extra libFuzzer options...]
# Builds into build-asan (or $VORELLO_ASAN_BUILD_DIR); without clang it does nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORELLO_ASAN_BUILD_DIR:-$root/build-asan}"
seconds="${1:-30}"
shift || true
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed; the fuzz targets are skipped"
    exit 0
fi
"$root/scripts/configure-asan.sh" "$build"
cmake --build "$build" --parallel "$(nproc)" --target fuzz_catalogue fuzz_ingredients fuzz_menuitem \
    fuzz_mealmaster fuzz_cooklang fuzz_webrecipe fuzz_datafolder fuzz_bodydecoder
for target in catalogue ingredients menuitem mealmaster cooklang webrecipe datafolder bodydecoder; do
    work="$(mktemp -d)"
    mkdir "$work/corpus"
    cp "$root/tests/fuzz/corpus/$target/"* "$work/corpus/"
    echo "fuzz: $target for ${seconds}s"
    log="$work/log"
    set +e
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$@" "$work/corpus" >"$log" 2>&1
    status=$?
    set -e
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "fuzz: $target found a problem (exit $status); the input is in $work" >&2
        exit "$status"
    fi
    rm -rf "$work"
done
