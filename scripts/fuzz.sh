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
    fuzz_mealmaster fuzz_cooklang fuzz_webrecipe fuzz_datafolder fuzz_bodydecoder fuzz_have fuzz_plans
# The targets run side by side, one per processor; each reports when all have ended.
targets=(catalogue ingredients menuitem mealmaster cooklang webrecipe datafolder bodydecoder have plans)
results="$(mktemp -d)"
run_target() {
    local target="$1"
    shift
    local work
    work="$(mktemp -d)"
    mkdir "$work/corpus"
    cp "$root/tests/fuzz/corpus/$target/"* "$work/corpus/"
    local status=0
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$@" "$work/corpus" >"$work/log" 2>&1 || status=$?
    {
        echo "fuzz: $target for ${seconds}s"
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)' "$work/log" || true
        if [ "$status" -ne 0 ]; then
            tail -n 60 "$work/log"
            echo "fuzz: $target found a problem (exit $status); the input is in $work"
        fi
    } >"$results/$target.log"
    if [ "$status" -ne 0 ]; then
        echo "$status" >"$results/$target.failed"
    else
        rm -rf "$work"
    fi
}
jobs_at_once="$(nproc)"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do
        wait -n || true
    done
    run_target "$target" "$@" &
done
wait
status=0
for target in "${targets[@]}"; do
    cat "$results/$target.log"
    if [ -e "$results/$target.failed" ]; then
        status="$(cat "$results/$target.failed")"
    fi
done
rm -rf "$results"
exit "$status"
