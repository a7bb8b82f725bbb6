#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvale with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUORVALE_BUILD_DIR:-$root/build}

"$root/scripts/build.sh" >&2

if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "quorvale: no display found; starting on Qt's offscreen platform" >&2
    export QT_QPA_PLATFORM=offscreen
fi
exec "$build/src/app/quorvale" "$@"
