#!/usr/bin/env bash
# Checks what a packager would: installs into a temporary prefix, runs the
# installed program there on the offscreen platform and on X11 (Xvfb),
# validates the desktop entry, the AppStream file, the icons, the man pages
# (warnings, 80 columns) and the manual's links, then builds the Debian
# package and lists it. Nothing outside a temporary folder is touched.
# Called by CI after scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUORVALE_BUILD_DIR:-$root/build}

"$root/scripts/build.sh" >/dev/null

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
    share/applications/quorvale.desktop
    share/metainfo/org.quorvale.Quorvale.metainfo.xml
    share/icons/hicolor/scalable/apps/quorvale.svg
    share/icons/hicolor/48x48/apps/quorvale.png
    share/icons/hicolor/256x256/apps/quorvale.png
    share/man/man1/quorvale.1.gz
    share/doc/quorvale/index.html
)
for ini in "$root"/lang/*.ini; do
    [[ -e $ini ]] && expected+=("share/quorvale/lang/$(basename "$ini")")
done
[[ -f $root/doc/man/quorvale-cli.1 ]] && expected+=(share/man/man1/quorvale-cli.1.gz)
has_cli=0
if [[ -f $root/src/cli/CMakeLists.txt ]]; then
    has_cli=1
    expected+=(bin/quorvale-cli)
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

step "Desktop entry, AppStream file, icons"
report=$(desktop-file-validate "$prefix/share/applications/quorvale.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[[ -z $report ]] || printf '%s\n' "$report" | sed 's/^/   /'
note "desktop entry valid"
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
manual=$prefix/share/doc/quorvale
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

step "Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB"
}
deb=$(find "$work/deb" -maxdepth 1 -name 'quorvale_*.deb' -print -quit)
[[ -n $deb ]] || fail "cpack made no quorvale_*.deb"
note "$(basename "$deb")"
dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends Recommends | sed 's/^/   /'
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6core6 qt6-qpa-plugins; do
    [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed"
done
dpkg-deb -c "$deb" >"$work/contents.txt"
sed 's/^/   /' "$work/contents.txt"
while IFS= read -r file; do
    grep -q -- " ./usr/${file#./}$" "$work/contents.txt" || fail "not in the package: /usr/${file#./}"
done <"$work/installed.txt"
note "the package holds every installed file under /usr"
if apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1; then
    note "apt can install it here with its dependencies"
else
    cat "$work/apt.log" >&2
    fail "apt-get install --simulate"
fi

printf '\ncheck-package: all checks passed\n'
