#!/usr/bin/env bash
# Builds zarn_bench (Release) and prints one Markdown table: every nesting,
# rectangular and bar instance of the public benchmark data at optimisation
# levels 1 and 10 (and 100 with --level100), each run in its own process.
#
#   bench/run.sh [--level100] [--scale K] [--jobs N] [--data DIR] [--timeout SECONDS]
#
# --scale K repeats every part of every instance K times (and the sheets of
# bin-packing instances), to see how the times grow with the job.
# BENCH_BUILD_DIR names the build folder (default build-bench/). Two tables,
# of two builds or before and after a change, are compared by
# bench/diff_tables.sh: same results, and the CPU time ratios.
#
# Figures: nesting strips give the density, irr-hand1 the sheets used, gcut the
# covered area, the 2bp files the sheets used, the bar files the bars used
# (and the bars of first-fit decreasing). ratio: ours against the best
# known (1 = equal, below 1 worse); none for the follow-contour type, which is
# not a guillotine cut. With --scale K the sheet and bar counts are held
# against K times the best known, shown as "20 (4 x 5)": the copies of the best
# layouts reach it, so it bounds the best for K copies from above and a ratio
# may pass 1. Densities and covered areas keep the best known as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

levels=(1 10)
scale=1
jobs=2
run_timeout=600
data=""
while (($#)); do
  case "$1" in
    --level100) levels+=(100) ;;
    --scale) scale=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --data) data=$2; shift ;;
    --timeout) run_timeout=$2; shift ;;
    *) echo "usage: bench/run.sh [--level100] [--scale K] [--jobs N] [--data DIR] [--timeout SECONDS]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$data" ]; then
  for candidate in "$root/../shared/data/bench" "$root/../../shared/data/bench"; do
    if [ -d "$candidate" ]; then data=$(cd "$candidate" && pwd); break; fi
  done
fi
if [ -z "$data" ] || [ ! -d "$data/nesting" ] || [ ! -d "$data/rectangular" ]; then
  echo "bench/run.sh: no benchmark data (give --data DIR)" >&2
  exit 2
fi

build=${BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_SANITIZE=OFF \
  -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target zarn_bench -j "$jobs" >/dev/null
bench="$build/bench/zarn_bench"

# One line per run: the arguments of zarn_bench, in table order.
[[ "$scale" =~ ^[1-9][0-9]*$ ]] || { echo "bench/run.sh: --scale takes a whole number from 1" >&2; exit 2; }
scaled=""
[ "$scale" -gt 1 ] && scaled="--scale $scale "
runs=()
for f in "$data"/nesting/*.json; do
  for level in "${levels[@]}"; do runs+=("$scaled--level $level $f"); done
done
for f in "$data"/rectangular/*_items.csv; do
  for type in edge contour stages; do
    for level in "${levels[@]}"; do runs+=("$scaled--type $type --level $level $f"); done
  done
done
for f in "$data"/bar/*.txt; do
  [ -f "$f" ] || continue
  for level in "${levels[@]}"; do runs+=("$scaled--level $level $f"); done
done
if [ -f "$data/rectangular/gcut1.txt_items.csv" ]; then
  runs+=("$scaled--kerf --type edge --level 1 $data/rectangular/gcut1.txt_items.csv")
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in "${!runs[@]}"; do printf '%05d %s\n' "$i" "${runs[$i]}"; done |
  BENCH="$bench" OUT="$out" TIMEOUT="$run_timeout" xargs -P "$jobs" -L 1 bash -c '
    n=$0
    status=0
    timeout "$TIMEOUT" "$BENCH" "$@" >"$OUT/$n.row" 2>"$OUT/$n.err" || status=$?
    if [ ! -s "$OUT/$n.row" ]; then
      reason="failed (status $status): $(head -c 200 "$OUT/$n.err" | tr "\n|" "  ")"
      [ "$status" -eq 124 ] && reason="timed out after $TIMEOUT s"
      echo "| $(basename "${!#}") | $* | - | - | - | - | - | - | no: $reason |" >"$OUT/$n.row"
    fi'

"$bench" --header
cat "$out"/*.row
