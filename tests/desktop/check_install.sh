#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs the build into a temporary prefix and checks the
# launcher, the AppStream metadata and the icons with the desktop's own validators.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
app_id=org.vorello.Vorello

cmake --install "$build" --prefix "$work/usr" >/dev/null
share="$work/usr/share"
test -x "$work/usr/bin/vorello"
desktop-file-validate "$share/applications/$app_id.desktop"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
test -s "$share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 24 32 48 64 128 256 512; do
    png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || { echo "wrong size: $png" >&2; exit 1; }
done
test -s "$share/man/man1/vorello.1.gz"

"$(dirname "$0")/check_modules.sh" "$work/usr"
echo "installed files valid"
