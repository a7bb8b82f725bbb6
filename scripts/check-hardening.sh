#!/usr/bin/env bash
# The hardening stage of CI: builds everything with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer coverage into build-fuzz/ (or
# $QUORVALE_FUZZ_BUILD_DIR), runs the test suite there (except the tests
# labelled "slow", whose faults no sanitizer finds), then replays every fuzz
# target's seed and grown corpus and fuzzes each for a short time, as many
# targets at a time as there are cores (each is one process). Any
# sanitizer report, crash, hang or failed test fails the stage.
#
#     scripts/check-hardening.sh [seconds per fuzz target, default 10; 0 skips the fuzzing]
#
# QUORVALE_WERROR=ON in the environment builds with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUORVALE_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-${QUORVALE_FUZZ_SECONDS:-10}}

"$root/scripts/install-deps.sh" --fuzz
source "$root/scripts/ccache-launcher.sh"
generator=()
options=()
if [[ -n ${QUORVALE_WERROR:-} ]]; then
    options+=(-DQUORVALE_WERROR="$QUORVALE_WERROR")
fi
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
# One instrumented build serves both: the tests link the sanitizers, the fuzz
# targets the fuzzer as well. Benchmarks would measure the instrumentation.
cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVALE_FUZZ=ON -DQUORVALE_BUILD_TESTS=ON -DQUORVALE_BUILD_BENCH=OFF "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# Every report stops the process with a non-zero status. Leaks are reported
# too, except those of the system libraries listed in the suppressions.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen

echo "== test suite under AddressSanitizer and UndefinedBehaviorSanitizer (without the slow tests)" >&2
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --label-exclude slow

if ((seconds <= 0)); then
    exit 0
fi
echo "== fuzz targets: every kept input, then ${seconds} s of fuzzing each, $(nproc) at a time" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Replays and fuzzes one target; its verdict goes to $work/<target>.result
# so that targets can run side by side and still report one at a time.
fuzz_target() {
    local corpus=$1 target fuzzer grown kept
    target=$(basename "$corpus")
    fuzzer="$build/tests/fuzz/$target"
    exec >"$work/$target.result" 2>&1
    [[ -x "$fuzzer" ]] || { echo "missing fuzz target $target"; return 1; }
    # New inputs go to a scratch folder; the seed corpus in the tree stays as it is.
    # The inputs that the long runs kept start there, so that a short run
    # begins with their coverage.
    mkdir -p "$work/$target"
    grown="$root/tests/fuzz/grown/$target.tar.gz"
    if [[ -f $grown ]]; then
        tar -xzf "$grown" -C "$work/$target"
    fi
    # Every seed and every input the long runs kept is run once, whatever
    # the time limit, so that a fault they once found cannot come back.
    kept=$(find "$work/$target" "$corpus" -type f | wc -l)
    if ! "$fuzzer" -runs=0 -timeout=10 -rss_limit_mb=2560 -artifact_prefix="$work/$target-" \
        "$work/$target" "$corpus" >"$work/$target-replay.log" 2>&1; then
        echo "$target FAILED on a kept input:"
        tail -n 60 "$work/$target-replay.log"
        return 1
    fi
    if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$work/$target-" "$work/$target" "$corpus" >"$work/$target.log" 2>&1; then
        echo "$target: $kept kept inputs replayed," \
            "$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/$target.log" | awk '{print $2}') runs," \
            "$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -1)"
    else
        echo "$target FAILED:"
        tail -n 60 "$work/$target.log"
        ls "$work"/"$target"-* 2>/dev/null || true
        return 1
    fi
}

failed=0
running=0
for corpus in "$root"/tests/fuzz/corpus/*/; do
    if ((running >= $(nproc))); then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz_target "$corpus" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
cat "$work"/*.result >&2
exit "$failed"
