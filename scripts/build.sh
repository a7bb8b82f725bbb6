#!/usr/bin/env bash
# Configures and builds Quorvale into build/ (or $QUORVALE_BUILD_DIR).
# QUORVALE_WERROR=ON (or OFF) in the environment sets the CMake option of that
# name, warnings as errors; unset, the build folder keeps what it had.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUORVALE_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
generator=()
options=()
if [[ -n ${QUORVALE_WERROR:-} ]]; then
    options+=(-DQUORVALE_WERROR="$QUORVALE_WERROR")
fi
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
source "$root/scripts/ccache-launcher.sh"
cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
