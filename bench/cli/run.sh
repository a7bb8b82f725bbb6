#!/usr/bin/env bash
# Whole-process figures of quorvale-cli, measured in one sitting:
#  1. 250 000 braced upper-case GUIDs with CR LF into a file, paired with the
#     floor program (one getrandom, table hex into one buffer, one write);
#  2. 10 000 000 GUIDs to /dev/null: time and peak resident memory;
#  3. format 17 (128-bit decimal) against format 0, 1 000 000 GUIDs each;
#  4. --template with the C# starter form against -f 3, 10 000 000 GUIDs
#     each: time, and peak resident memory of the template run;
#  5. each template beside its nearest built-in form, 10 000 000 GUIDs each
#     (the C bytes starter form against -f 11, {int128} against -f 17,
#     {guid} against -f 3): user and system CPU time of the whole run.
# Usage: bench/cli/run.sh [output folder for the files, default a new temp folder]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${QUORVALE_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake --build "$build" --target quorvale-cli bench_cli_floor bench_cli >/dev/null

cli=$build/src/cli/quorvale-cli
floor=$build/bench/cli/bench_cli_floor
dir=${1:-$(mktemp -d)}
mkdir -p "$dir"

echo "== 250 000 GUIDs, braced, upper case, CR LF, into a file in $dir"
hyperfine -N --warmup 5 --runs 40 \
    "$floor 250000 $dir/floor.txt" \
    "$cli -c 250000 -f 0 --crlf -o $dir/cli.txt"
# Same output shape: 40 bytes a line.
test "$(stat -c %s "$dir/floor.txt")" = "$(stat -c %s "$dir/cli.txt")"

echo "== 10 000 000 GUIDs to /dev/null"
/usr/bin/time -v "$cli" -c 10000000 >/dev/null 2>"$dir/time.txt"
grep -E 'Elapsed|User time|System time|Maximum resident' "$dir/time.txt"

echo "== format 17 against format 0, 1 000 000 GUIDs to /dev/null"
hyperfine -N --warmup 2 --runs 10 --output=null \
    "$cli -c 1000000 -f 0" \
    "$cli -c 1000000 -f 17"

echo "== --template (the C# starter form) against -f 3, 10 000 000 GUIDs to /dev/null"
hyperfine -N --warmup 1 --runs 5 --output=null \
    "$cli -c 10000000 -f 3" \
    "$cli -c 10000000 --template='new Guid(\"{guid}\")'"
/usr/bin/time -v "$cli" -c 10000000 --template='new Guid("{guid}")' >/dev/null 2>"$dir/time-template.txt"
grep -E 'Elapsed|Maximum resident' "$dir/time-template.txt"

echo "== templates against their nearest built-in forms, 10 000 000 GUIDs, CPU seconds (user + system)"
cpu() {
    /usr/bin/time -f '%U %S' -o "$dir/cpu.txt" "$cli" -c 10000000 "$@" >/dev/null
    printf '%6s  %s\n' "$(awk '{ print $1 + $2 }' "$dir/cpu.txt")" "$*"
}
for round in 1 2 3; do
    cpu -f 11
    cpu --form='C bytes'
    cpu -f 17
    cpu --template='{int128}'
    cpu -f 3
    cpu --template='{guid}'
done

echo "== in-process renderer"
"$build/bench/cli/bench_cli"
