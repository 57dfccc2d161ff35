#!/usr/bin/env bash
# Installs what is missing, builds and starts Vorello.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${VORELLO_BUILD_DIR:-$root/build}/src/vorello" "$@"
