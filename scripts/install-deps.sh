#!/usr/bin/env bash
# Installs what the build, the tests, the benchmarks and the package check
# need on Debian 12, only when something is missing. Runs as root, or through
# sudo otherwise.
# With --fuzz it also brings clang and its sanitizer and libFuzzer run-times,
# which only the hardening build (scripts/check-hardening.sh) needs.
# QUORVALE_SKIP_DEPS=1 skips this step (in every script that calls it), for
# machines where someone else looks after the packages.
set -euo pipefail
if [[ ${QUORVALE_SKIP_DEPS:-0} == 1 ]]; then
    exit 0
fi

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    # Qt's own texts (file dialog, Yes/No) in the chosen language
    qt6-translations-l10n
    libgl1-mesa-dev libbenchmark-dev
    fontconfig fonts-dejavu-core
    xvfb xauth ccache
    # a linker that links the many test programs in a third of the time
    lld
    # scripts/check-package.sh: validators, dpkg-shlibdeps and dpkg-buildflags
    # (dpkg-dev, file), groff and lintian
    desktop-file-utils appstream dpkg-dev file groff-base gzip lintian
    # tst_completions loads the completions into each shell
    bash zsh fish
    # rendering the PNG icons from the SVG (README, Install)
    librsvg2-bin
    # bench/cli/run.sh, bench/unattended/run.sh: whole-process timings and peak
    # memory, against a Node script
    hyperfine time nodejs
    # the resident program's tests: a session bus of their own
    # (dbus-run-session) and the clipboard read back under Xvfb
    dbus xclip
)
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}" >&2
as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
