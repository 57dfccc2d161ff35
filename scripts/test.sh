#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless; then builds the whole suite again
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan) and runs it, and runs each fuzz
# target briefly on its corpus. VORELLO_SANITIZE=0 skips the second pass.
# No test may touch the tester's data folder: VORELLO_DATA_FOLDER (a folder of the tester's, or
# else a sentinel data folder made here) must be the same, inode for inode and byte for byte,
# after the run as before it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORELLO_BUILD_DIR:-$root/build}"

if [ -z "${VORELLO_DATA_FOLDER:-}" ]; then
    sentinel="$(mktemp -d)"
    printf 'Meal Choices\r\n* Soups\r\nLeek Soup\r\n' >"$sentinel/vorello-MealChoices.plist"
    printf 'Leek Soup\t4\r\n' >"$sentinel/vorello-Leek Soup.plist"
    mkdir "$sentinel/VorelloPrep"
    printf 'Soup on Friday' >"$sentinel/VorelloPrep/VorelloCalData.txt"
    export VORELLO_DATA_FOLDER="$sentinel"
fi
# Every entry with its inode, type, mode, size, time of change and content hash.
folder_listing() {
    (cd "$1" && find . -printf '%p %i %y %m %s %T@\n' | sort &&
        find . -type f -print0 | sort -z | xargs -0r sha256sum)
}
data_folder_before="$(folder_listing "$VORELLO_DATA_FOLDER")"
check_data_folder() {
    local status=$?
    if [ "$(folder_listing "$VORELLO_DATA_FOLDER" 2>&1)" != "$data_folder_before" ]; then
        echo "test: the tests changed VORELLO_DATA_FOLDER ($VORELLO_DATA_FOLDER):" >&2
        diff <(echo "$data_folder_before") <(folder_listing "$VORELLO_DATA_FOLDER" 2>&1) >&2 || true
        exit 1
    fi
    echo "test: VORELLO_DATA_FOLDER ($VORELLO_DATA_FOLDER) is as it was before the tests"
    [ -n "${sentinel:-}" ] && rm -rf "$sentinel"
    exit "$status"
}
trap check_data_folder EXIT
# Each phase tells its time, and the processor time it took (less dependent on other load).
phase() {
    local name="$1"
    shift
    TIMEFORMAT="test: phase $name took %0R s (user %0U s + sys %0S s)"
    time "$@"
}
phase dependencies "$root/scripts/install-deps.sh"
# The benchmarks are not run here; README tells how to build and run them.
phase build "$root/scripts/build.sh" -DVORELLO_BUILD_BENCH=OFF
export QT_QPA_PLATFORM=offscreen
cd "$build"
# Tests that share something (the X server, the build's install) say so with RESOURCE_LOCK.
phase tests ctest --output-on-failure --timeout 300 --parallel "$(nproc)" "$@"

[ "${VORELLO_SANITIZE:-1}" = "0" ] && exit 0
asan="${VORELLO_ASAN_BUILD_DIR:-$root/build-asan}"
build_sanitized() {
    "$root/scripts/configure-asan.sh" "$asan"
    cmake --build "$asan" --parallel "$(nproc)"
}
phase sanitizer-build build_sanitized
# intercept_strndup=0: libxkbcommon-x11 (the X11 test) reads past a string in strndup; a fault
# of that system library, not of Vorello.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_strndup=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$asan"
# The package checks are about the release build's files; the sanitizer build is not packaged.
phase sanitizer-tests ctest --output-on-failure --timeout 900 --parallel "$(nproc)" -E '^tst_desktop_' "$@"
export VORELLO_ASAN_BUILD_DIR="$asan"
phase fuzz "$root/scripts/fuzz.sh" "${VORELLO_FUZZ_SECONDS:-20}"
