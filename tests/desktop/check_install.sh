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

# The modules loaded on first use (the update check's network side, the printing): each at the
# place the program looks for it (relative to its own folder), and the program itself links
# neither the network library nor the print support.
for name in network print; do
    module="$(strings "$work/usr/bin/vorello" | grep "/libvorello_$name\.so\$")"
    test -n "$module" -a -f "$work/usr/bin/$module" || { echo "$name module missing: $module" >&2; exit 1; }
done
if readelf -d "$work/usr/bin/vorello" | grep -E 'libQt6Network|libQt6PrintSupport' >/dev/null; then
    echo "the program links the network library or the print support at start-up" >&2
    exit 1
fi
echo "installed files valid"
