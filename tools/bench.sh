#!/usr/bin/env bash
# Builds the benchmarks (Release, into build-bench/) and runs every one of them on SQLite and, when
# VTR_TEST_PGSQL names a PostgreSQL server (as for the tests), on that server too; then prints one
# Markdown table with both engines side by side (bench-results/table.md, the raw figures as JSON
# beside it).
#   tools/bench.sh                       every benchmark, the default history (1,000,000 lines)
#   tools/bench.sh --lines N             VTR_BENCH_LINES=N (for instance 10000000: minutes to generate)
#   tools/bench.sh [...] bench_bills...  only these benchmarks
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
out="$root/bench-results"
benches=()
while (($#)); do
    case "$1" in
    --lines) export VTR_BENCH_LINES="$2"; shift 2 ;;
    -h | --help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) benches+=("$1"); shift ;;
    esac
done
if ((${#benches[@]} == 0)); then
    benches=(bench_startup bench_receipt bench_memberpicker bench_members bench_export bench_import
             bench_sales bench_bills bench_countcards bench_statistics bench_shiftclose)
fi

"$root/tools/install-deps.sh" --test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVTR_UNITY=ON -DVTR_BUILD_BENCH=ON \
    -DVTR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${benches[@]}"

mkdir -p "$out"
engines=(sqlite)
[[ -n "${VTR_TEST_PGSQL:-}" ]] && engines+=(pgsql)
server="${VTR_TEST_PGSQL:-}"
failed=()
for bench in "${benches[@]}"; do
    for engine in "${engines[@]}"; do
        echo "== $bench ($engine)" >&2
        rm -f "$out/$bench-$engine.json"
        if [[ $engine == sqlite ]]; then
            run=(env -u VTR_TEST_PGSQL)
        else
            run=(env VTR_TEST_PGSQL="$server")
        fi
        # a benchmark that stops does not stop the others: the table says which
        (cd "$build" && "${run[@]}" QT_QPA_PLATFORM=offscreen "bench/$bench" \
            --benchmark_out="$out/$bench-$engine.json" --benchmark_out_format=json) >&2 ||
            failed+=("$bench ($engine)")
    done
done
python3 "$root/tools/bench-table.py" "$out" "${benches[@]}" | tee "$out/table.md"
if ((${#failed[@]})); then
    echo "stopped with an error: ${failed[*]}" >&2
    exit 1
fi
