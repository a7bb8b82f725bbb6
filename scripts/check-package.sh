#!/usr/bin/env bash
# Checks what a packager would: builds the program as the Debian packages
# are built (Debian's hardening flags, no tests or benchmarks) into
# build-package/, installs it into a temporary prefix, runs the installed
# program there on the offscreen platform, on X11 (Xvfb) and without any
# display, validates the desktop entry, the AppStream file, the icons, the man
# pages (warnings, 80 columns), the completions and the manual's links, then
# builds the two Debian packages, lists them, checks their split and runs
# lintian on them. Nothing outside a temporary folder and build-package/ is
# touched. Called by CI after scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUORVALE_PACKAGE_BUILD_DIR:-$root/build-package}

"$root/scripts/install-deps.sh"
source "$root/scripts/ccache-launcher.sh"
generator=()
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVALE_BUILD_TESTS=OFF -DQUORVALE_BUILD_BENCH=OFF -DQUORVALE_DEBIAN_FLAGS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvale-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

step() { printf '\n== %s\n' "$*"; }
note() { printf '   %s\n' "$*"; }
fail() {
    printf 'check-package: FAILED: %s\n' "$*" >&2
    exit 1
}

step "Install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f | sort) >"$work/installed.txt"
sed 's/^/   /' "$work/installed.txt"

expected=(
    bin/quorvale
    share/applications/org.quorvale.Quorvale.desktop
    share/metainfo/org.quorvale.Quorvale.metainfo.xml
    share/icons/hicolor/scalable/apps/quorvale.svg
    share/icons/hicolor/48x48/apps/quorvale.png
    share/icons/hicolor/256x256/apps/quorvale.png
    share/man/man1/quorvale.1.gz
    share/quorvale/help/index.html
    share/doc/quorvale/copyright
    share/doc/quorvale/changelog.gz
    share/lintian/overrides/quorvale
)
for ini in "$root"/lang/*.ini; do
    [[ -e $ini ]] && expected+=("share/quorvale/lang/$(basename "$ini")")
done
[[ -f $root/doc/man/quorvale-cli.1 ]] && expected+=(share/man/man1/quorvale-cli.1.gz)
has_cli=0
if [[ -f $root/src/cli/CMakeLists.txt ]]; then
    has_cli=1
    expected+=(bin/quorvale-cli
        share/bash-completion/completions/quorvale-cli
        share/zsh/vendor-completions/_quorvale-cli
        share/fish/vendor_completions.d/quorvale-cli.fish
        share/doc/quorvale-cli/copyright
        share/lintian/overrides/quorvale-cli
        share/doc/quorvale-cli/changelog.gz)
fi
for file in "${expected[@]}"; do
    [[ -f $prefix/$file ]] || fail "not installed: $file"
done
note "all ${#expected[@]} expected files are there"

step "Run the installed program (offscreen, German locale, fresh configuration)"
config=$work/config
output=$work/guids.txt
mkdir -p "$config"
before=$(find "$prefix" | sort)
status=0
(
    # Only LANG decides the locale: no LC_* or LANGUAGE from the caller.
    while IFS= read -r name; do unset "$name"; done < <(compgen -e | grep -E '^(LC_|LANGUAGE$)')
    export LANG=de_DE.UTF-8 XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen
    exec timeout 20 "$prefix/bin/quorvale" -g -c 5 -of "$output" --close
) >"$work/run.log" 2>&1 || status=$?
if [[ ! -f $output ]]; then
    cat "$work/run.log" >&2
    if ((status == 124)); then
        fail "the installed program wrote no output file and stayed open until stopped after 20 s"
    fi
    fail "the installed program ended with status $status and wrote no output file"
fi
((status == 0)) || {
    cat "$work/run.log" >&2
    fail "the installed program ended with status $status"
}
lines=$(grep -c $'^[0-9A-Fa-f]\{8\}-[0-9A-Fa-f]\{4\}-[0-9A-Fa-f]\{4\}-[0-9A-Fa-f]\{4\}-[0-9A-Fa-f]\{12\}\r$' \
    "$output" || true)
((lines == 5)) || fail "expected 5 GUID lines ended by CR LF in the output file, found $lines"
note "wrote 5 GUIDs to the output file"

settings=$config/quorvale/quorvale.ini
[[ -f $settings ]] || fail "the installed program saved no settings file in XDG_CONFIG_HOME ($settings)"
[[ -f $prefix/share/quorvale/lang/German.ini ]] || fail "no German.ini installed in share/quorvale/lang"
chosen=$(grep -ai '^LanguageIni=' "$settings" | tr -d '\r' || true)
[[ $chosen == "LanguageIni=German.ini" ]] ||
    fail "did not choose German.ini from the installed language folder for LANG=de_DE.UTF-8: ${chosen:-no LanguageIni in the settings file}"
note "found its language folder: chose German.ini for LANG=de_DE.UTF-8"
after=$(find "$prefix" | sort)
[[ $before == "$after" ]] || fail "the installed program wrote into its prefix: $(comm -13 <(echo "$before") <(echo "$after"))"
note "wrote nothing into its installation folders"

if ((has_cli)); then
    cli_lines=$("$prefix/bin/quorvale-cli" -c 3 | wc -l)
    ((cli_lines == 3)) || fail "installed quorvale-cli -c 3 wrote $cli_lines lines"
    note "installed quorvale-cli writes GUIDs"
fi

step "Run the installed program on X11 (Xvfb)"
x11_output=$work/guids-x11.txt
x11_status=0
XDG_CONFIG_HOME="$work/config-x11" QT_QPA_PLATFORM=xcb \
    xvfb-run -a timeout 60 "$prefix/bin/quorvale" --nosave -g -c 3 -of "$x11_output" --close \
    >"$work/run-x11.log" 2>&1 || x11_status=$?
((x11_status == 0)) || {
    cat "$work/run-x11.log" >&2
    fail "on X11 the installed program ended with status $x11_status"
}
x11_lines=$(grep -c $'\r$' "$x11_output" || true)
((x11_lines == 3)) || fail "on X11 the output file holds $x11_lines lines instead of 3"
note "started on the xcb platform, wrote 3 GUIDs and closed with status 0"

step "The installed program without a display"
# No display named and no platform chosen: what a CI job or a packager's
# smoke test meets. --version and --help answer on the terminal.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" timeout 20 "$@"; }
version=$(headless "$prefix/bin/quorvale" --version 2>"$work/version.err") ||
    fail "quorvale --version without a display ended with status $? ($(cat "$work/version.err"))"
[[ $version == "quorvale 1.1" ]] || fail "quorvale --version printed: $version"
[[ ! -s $work/version.err ]] || fail "quorvale --version wrote to stderr: $(cat "$work/version.err")"
note "quorvale --version prints \"$version\" and exits"
# With a display named whose server is gone, an unattended run still works.
DISPLAY=:4093 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" timeout 20 \
    "$prefix/bin/quorvale" -g -c 2 -of "$work/stale.txt" --nosave --close >/dev/null 2>"$work/stale.err" ||
    fail "with a stale DISPLAY, quorvale --close ended with status $? ($(cat "$work/stale.err"))"
grep -q 'propagateSizeHints\|XDG_RUNTIME_DIR' "$work/stale.err" &&
    fail "the offscreen platform's warnings reached stderr: $(cat "$work/stale.err")"
note "with a stale DISPLAY, --close falls back to the offscreen platform, without its warnings"

step "The manual without /usr/share/doc"
# Minimal systems leave share/doc out (dpkg path-exclude): Help must not need it.
rm -rf "$prefix/share/doc"
manual_line=$(headless "$prefix/bin/quorvale" --help | grep '^Manual: ') || fail "quorvale --help names no manual"
[[ $manual_line == "Manual: $prefix/share/quorvale/help/index.html" ]] ||
    fail "without share/doc, Help opens: ${manual_line#Manual: }"
note "Help opens $prefix/share/quorvale/help/index.html"

step "Shell completions load"
if ((has_cli)); then
    PATH=$prefix/bin:$PATH bash -c 'source "$1" && complete -p quorvale-cli' bash \
        "$prefix/share/bash-completion/completions/quorvale-cli" >/dev/null || fail "bash completion"
    PATH=$prefix/bin:$PATH zsh -f -c 'fpath=("$1" $fpath); autoload -Uz compinit && compinit -u -D -d "$2" &&
        [[ ${_comps[quorvale-cli]} == _quorvale-cli ]]' zsh "$prefix/share/zsh/vendor-completions" \
        "$work/zcompdump" || fail "zsh completion"
    offered=$(PATH=$prefix/bin:$PATH fish --no-config -c 'source $argv[1]; complete -C "quorvale-cli --forma"' \
        "$prefix/share/fish/vendor_completions.d/quorvale-cli.fish") || fail "fish completion"
    [[ $offered == --format* ]] || fail "fish completion offers: $offered"
    note "bash, zsh and fish load the completions of quorvale-cli"
fi

step "Desktop entry, AppStream file, icons"
report=$(desktop-file-validate "$prefix/share/applications/org.quorvale.Quorvale.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[[ -z $report ]] || printf '%s\n' "$report" | sed 's/^/   /'
note "desktop entry valid"
main_categories=$(grep '^Categories=' "$prefix/share/applications/org.quorvale.Quorvale.desktop" | tr ';=' '\n\n' |
    grep -c -x -E 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' ||
    true)
((main_categories == 1)) || fail "the desktop entry names $main_categories main categories, not one"
for lang in it nl; do
    grep -q "^Comment\[$lang\]=" "$prefix/share/applications/org.quorvale.Quorvale.desktop" || fail "no Comment[$lang] in the desktop entry"
done
note "one main category; Italian and Dutch texts"
report=$(appstreamcli validate --no-net "$prefix/share/metainfo/org.quorvale.Quorvale.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $report"
printf '%s\n' "$report" | sed '/^$/d; s/^/   /'
for size in 48 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/quorvale.png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size}x${size} icon is not a $size pixel PNG"
done
note "icons are PNGs of their folder's size"

step "Man pages"
for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 2>&1 || true)
    [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
    note "$(basename "$page") formats without warnings"
    # Examples are set without filling: a line wider than an 80-column
    # terminal would be wrapped in the middle of an option.
    wide=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -rLL=80n -P-cbou 2>/dev/null |
        LC_ALL=C.UTF-8 grep -E '^.{81,}' || true)
    [[ -z $wide ]] || fail "$(basename "$page") is wider than 80 columns: $wide"
    note "$(basename "$page") fits 80 columns"
done

step "Manual: local links and anchors"
manual=$prefix/share/quorvale/help
for page in "$manual"/*.html; do
    while IFS= read -r ref; do
        case $ref in
        http://* | https://* | mailto:*) ;;
        \#*) grep -q "id=\"${ref#\#}\"" "$page" || fail "$(basename "$page"): no anchor for $ref" ;;
        *) [[ -e $manual/${ref%%#*} ]] || fail "$(basename "$page"): missing $ref" ;;
        esac
    done < <(grep -o -E '(href|src)="[^"]*"' "$page" | sed -E 's/^(href|src)="(.*)"$/\2/')
done
note "every local link of the manual leads somewhere"

step "Debian packages"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB"
}
version=$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)
gui_deb=$(find "$work/deb" -maxdepth 1 -name "quorvale_${version}_*.deb" -print -quit)
cli_deb=$(find "$work/deb" -maxdepth 1 -name "quorvale-cli_${version}_*.deb" -print -quit)
[[ -n $gui_deb ]] || fail "cpack made no quorvale_${version}_*.deb (packaging/changelog's version)"
[[ -n $cli_deb ]] || fail "cpack made no quorvale-cli_${version}_*.deb"
: >"$work/contents.txt"
for deb in "$cli_deb" "$gui_deb"; do
    note "$(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
    dpkg-deb -f "$deb" Package Version Architecture Section Installed-Size Depends Recommends | sed 's/^/     /'
    dpkg-deb -c "$deb" | tee -a "$work/contents.txt" | sed 's/^/     /'
done
while IFS= read -r file; do
    grep -q -- " ./usr/${file#./}$" "$work/contents.txt" || fail "not in a package: /usr/${file#./}"
done <"$work/installed.txt"
note "the packages hold every installed file under /usr"

step "The split: quorvale-cli needs Qt Core only, quorvale needs quorvale-cli"
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
[[ $cli_depends == *libqt6core6* ]] || fail "quorvale-cli does not depend on libqt6core6"
for gui_part in libqt6gui6 libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
    [[ $cli_depends != *"$gui_part"* ]] || fail "quorvale-cli depends on $gui_part: $cli_depends"
done
dpkg-deb -c "$cli_deb" | grep -q ' ./usr/bin/quorvale$' && fail "quorvale-cli holds the window program"
gui_depends=$(dpkg-deb -f "$gui_deb" Depends)
for needed in libqt6widgets6 libqt6core6 qt6-qpa-plugins "quorvale-cli (= $version)"; do
    [[ $gui_depends == *"$needed"* ]] || fail "quorvale does not depend on $needed: $gui_depends"
done
dpkg-deb -c "$gui_deb" | grep -q ' ./usr/bin/quorvale-cli$' && fail "quorvale holds quorvale-cli as well"
note "quorvale-cli: $cli_depends"
note "quorvale: $gui_depends"
# Unpacked alone, quorvale-cli runs with only its own files.
dpkg-deb -x "$cli_deb" "$work/cli-root"
cli_lines=$("$work/cli-root/usr/bin/quorvale-cli" -c 3 | wc -l)
((cli_lines == 3)) || fail "quorvale-cli from its package alone wrote $cli_lines lines"
note "quorvale-cli runs from its package alone"
if apt-get install --simulate --no-install-recommends "$cli_deb" "$gui_deb" >"$work/apt.log" 2>&1; then
    note "apt can install both here with their dependencies"
else
    cat "$work/apt.log" >&2
    fail "apt-get install --simulate"
fi

step "lintian"
# Only tags that packaging/lintian-overrides/ explains may appear; lintian
# applies those overrides itself, as they are installed in each package. Its
# tags go to stdout; stderr has only remarks (such as running as root).
if ! lintian --pedantic -I -E --fail-on error,warning,info,pedantic "$cli_deb" "$gui_deb" \
    >"$work/lintian.log" 2>"$work/lintian.err" || [[ -s $work/lintian.log ]]; then
    sed 's/^/   /' "$work/lintian.log" "$work/lintian.err" >&2
    fail "lintian reports the tags above"
fi
note "lintian --pedantic -I -E: no tags"
lintian --pedantic -I -E --show-overrides "$cli_deb" "$gui_deb" 2>/dev/null | sed 's/^/   overridden: /' || true

printf '\ncheck-package: all checks passed\n'
