#!/usr/bin/env bash
# Whole-process figures of an unattended run against a Node script doing the
# same job: wall time (hyperfine, paired in one sitting), peak memory
# (/usr/bin/time -v) and where the time goes.
# Usage: bench/unattended/run.sh [COUNT]   (default 250000)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=${QUORVALE_EXE:-$root/build/src/app/quorvale}
count=${1:-250000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"

# Format 0 is the braced registry form the Node script writes.
quorvale=("$exe" -g -c "$count" -f 0 -of "$work/q.txt" --close)
node=(node "$root/bench/unattended/guids.js" "$work/n.txt" "$count")

echo "== wall time"
hyperfine -N --warmup 2 --runs "${RUNS:-10}" --export-json "$work/times.json" \
    -n quorvale "${quorvale[*]}" -n node "${node[*]}"
node -e '
const r = require(process.argv[1]).results;
const q = r.find(x => x.command === "quorvale"), n = r.find(x => x.command === "node");
console.log(`ratio quorvale/node (mean): ${(q.mean / n.mean).toFixed(3)}`);' "$work/times.json"

echo "== peak resident memory"
for side in quorvale node; do
    if [[ $side == quorvale ]]; then cmd=("${quorvale[@]}"); else cmd=("${node[@]}"); fi
    /usr/bin/time -v "${cmd[@]}" 2>"$work/time.txt" >/dev/null
    kib=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time.txt")
    echo "$side: $((kib / 1024)) MiB ($kib KiB)"
done

echo "== where the time goes (quorvale)"
# The same process with less to do: start-up and close alone, then with the
# generation, then with the file as well. The close delay is the 200 ms timer.
hyperfine -N --warmup 1 --runs "${RUNS:-10}" \
    -n "start+close" "$exe --close" \
    -n "start+generate+close" "$exe -g -c $count -f 0 --close" \
    -n "start+generate+save+close" "${quorvale[*]}"
