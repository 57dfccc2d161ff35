#!/usr/bin/env bash
# check_package.sh BUILD_DIR: makes the Debian package with CPack, unpacks it without
# installing it, starts the unpacked program offscreen until its first window is painted and
# flushed to the screen,
# and runs lintian on the package: no error may be left.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
debs=("$work"/out/*.deb)
deb="${debs[0]}"
echo "package: $(basename "$deb")"
for field in Package Version Section Maintainer Depends; do
    value="$(dpkg-deb -f "$deb" "$field")"
    [ -n "$value" ] || { echo "control field $field is empty" >&2; exit 1; }
    echo "$field: $value"
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "Depends lacks the Qt libraries" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/vorello usr/share/applications/org.vorello.Vorello.desktop \
    usr/share/metainfo/org.vorello.Vorello.metainfo.xml usr/share/doc/vorello/copyright; do
    test -e "$work/root/$file" || { echo "missing from the package: $file" >&2; exit 1; }
done

"$(dirname "$0")/check_modules.sh" "$work/root/usr"

# The unpacked program, in a home of its own (without the tester's data folder, display or
# session), offscreen: Qt's painting log shows the first paint of the main window; the program
# is then ended the way a session ends it.
mkdir -p "$work/home/.config" "$work/runtime"
chmod 700 "$work/runtime"
env -u VORELLO_DATA_FOLDER -u DISPLAY -u WAYLAND_DISPLAY -u SESSION_MANAGER \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
    "$work/root/usr/bin/vorello" 2>"$work/paint.log" &
pid=$!
painted=no
for _ in $(seq 1 200); do
    if grep -q 'Flushing .* of MenuChoices(' "$work/paint.log" 2>/dev/null; then
        painted=yes
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
[ "$painted" = yes ] || { echo "the packaged program did not paint its window" >&2; head -20 "$work/paint.log" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "the packaged program ended with status $status" >&2; exit 1; }
test -s "$work/home/.config/vorello-MealChoices.plist" || { echo "no catalogue saved" >&2; exit 1; }
echo "the packaged program painted its first window"

lintian --allow-root --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -q '^E:' "$work/lintian.txt"; then
    echo "lintian reports errors" >&2
    exit 1
fi
# The release build uses the checked string and memory functions (lintian cannot always tell:
# see data/vorello.lintian-overrides).
# The compile flags are in flags.make with Makefiles, in build.ninja with Ninja.
flags="$build/src/CMakeFiles/vorello_gui.dir/flags.make"
[ -f "$flags" ] || flags="$build/build.ninja"
if ! grep -q -- '-D_FORTIFY_SOURCE=2' "$flags" \
    || grep -q 'hardening-no-fortify-functions' "$work/lintian.txt"; then
    echo "lintian: the program is built without the checked (fortified) functions" >&2
    exit 1
fi
echo "lintian: no errors"
