#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) into build-fuzz/ and runs
# each one in turn, starting from its seeds in fuzz/corpus/<target>/.
#   tools/fuzz.sh                    a short run of every target (a fixed number of inputs each)
#   tools/fuzz.sh --runs N           N inputs each
#   tools/fuzz.sh --seconds S        S seconds each (tools/fuzz.sh --seconds 3600: the long run)
#   tools/fuzz.sh [...] TARGET...    only these targets (fuzz_money, fuzz_receipt, ...)
# Stops with a non-zero status on the first finding (a crash, a sanitizer report or a broken
# property); the input that found it is left in build-fuzz/findings/<target>/ and reproduces with
#   build-fuzz/fuzz/<target> build-fuzz/findings/<target>/<file>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

# inputs per target in the short run: about ten seconds each on one core
declare -A short_runs=([fuzz_money]=60000 [fuzz_textrules]=60000 [fuzz_settings]=8000 [fuzz_receipt]=4000
                       [fuzz_xls]=3000 [fuzz_csv]=30000 [fuzz_sheetfile]=800
                       [fuzz_workbookstream]=400000)
targets=()
runs=""
seconds=""
while (($#)); do
    case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("$1"); shift ;;
    esac
done
if ((${#targets[@]} == 0)); then
    targets=(fuzz_money fuzz_textrules fuzz_settings fuzz_receipt fuzz_xls fuzz_csv fuzz_sheetfile fuzz_workbookstream)
fi

"$root/tools/install-deps.sh" --test
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVTR_FUZZ=ON -DVTR_UNITY=ON \
    -DVTR_BUILD_TESTS=OFF -DVTR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
passed=0
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$corpus" "$findings"
    if [[ -n "$seconds" ]]; then
        limit=(-max_total_time="$seconds")
    else
        limit=(-runs="${runs:-${short_runs[$t]:-10000}}")
    fi
    echo "== $t (${limit[*]})"
    # new inputs go to the first folder; the seeds are only read
    if ! "$build/fuzz/$t" "${limit[@]}" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$t" >"$build/$t.log" 2>&1; then
        tail -n 60 "$build/$t.log"
        echo "fuzz: $t found a problem; the input is in $findings/ (full log: $build/$t.log)"
        echo "fuzz: $passed passed, 1 failed"
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^Done ' "$build/$t.log" | tail -n 2
    passed=$((passed + 1))
done
echo "fuzz: $passed passed, 0 failed"
