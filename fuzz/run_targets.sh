#!/usr/bin/env bash
# Runs each fuzz target built in BUILD_DIR for SECONDS from its seeds in fuzz/corpus, as many at a
# time as there are processors; a finding fails the run and prints the end of that target's log.
# Usage: run_targets.sh BUILD_DIR SECONDS TARGET...
set -uo pipefail
build=$1
seconds=$2
shift 2
cd "$(dirname "$0")/.."

run_one() {
    local target=$1
    mkdir -p "$build/corpus/$target"
    if LSAN_OPTIONS=suppressions=fuzz/lsan.supp "$build/fuzz_$target" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$build/$target-" "$build/corpus/$target" \
        "fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
        echo "fuzz_$target: $(grep -h number_of_executed_units "$build/$target.log")"
    else
        tail -n 40 "$build/$target.log"
        echo "fuzz_$target failed"
        return 1
    fi
}
export -f run_one
export build seconds
printf '%s\n' "$@" | xargs -P "$(nproc)" -I{} bash -c 'run_one {}'
