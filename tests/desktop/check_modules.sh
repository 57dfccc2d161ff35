#!/usr/bin/env bash
# check_modules.sh USR_DIR: the modules loaded on first use (the update check's network side,
# the printing) are each at the place the installed program looks for them (relative to its own
# folder), and the program itself links neither the network library nor the print support.
set -euo pipefail
usr="$1"
for name in network print; do
    # Only the path's own characters: `strings` may take a printable byte before it along.
    module="$(strings "$usr/bin/vorello" | grep -oE "[A-Za-z0-9_.+/-]*/libvorello_$name\.so\$" | head -n 1)"
    test -n "$module" -a -f "$usr/bin/$module" || { echo "$name module missing: $module" >&2; exit 1; }
done
if readelf -d "$usr/bin/vorello" | grep -E 'libQt6Network|libQt6PrintSupport' >/dev/null; then
    echo "the program links the network library or the print support at start-up" >&2
    exit 1
fi
