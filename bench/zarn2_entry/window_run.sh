#!/usr/bin/env bash
# Runs the window's answer cases (window_run_bench.cpp) of one or two release
# builds side by side on one job and prints a Markdown table: batch mode's
# run, the window's run to its end, and a Cancel at each moment given, each a
# first run in a process of its own, the builds' processes started together.
# A second table gives the memory the window holds before and after three
# runs in a row (WindowRunMemory, window_memory_bench.cpp). A third gives
# how the window answers when Start is pressed again as a first run's results
# appear (WindowStartAgain, that run cancelled at each moment of --again, 0
# for none). The window's results and batch mode's are compared byte for byte.
#
#   bench/zarn2_entry/window_run.sh JOB BUILD_DIR [BUILD_DIR] [--cancel 100,250,500,1000,2000]
#       [--again 0,1000,1500] [--rounds N]
#
# BUILD_DIR is a release build folder holding bench/zarn2_entry_bench
# (bench/run.sh makes build-bench/; build the target zarn2_entry_bench
# there). The figures of each row: run_cpu_s of the window and of batch mode
# and their ratio, gap_ms (the event loop's longest gap during the run),
# gauge_moves, for the Cancel rows dialog_ms (from the key to the dialog
# gone), finished_ms (to the finished event) and cancel_ms (to the results
# shown), and worker_after_ms (from the finished event to the worker gone).
# With --rounds N every case runs N times (the builds' processes of a round
# together) and each figure is the median of its N values (in brackets the
# largest, for the gap and the Cancel); the ratio is that of the medians.
set -euo pipefail

usage() {
  sed -n '2,24p' "$0" >&2
  exit 2
}
(($# >= 2)) || usage
job=$(realpath "$1")
shift
builds=()
cancels="100,250,500,1000,2000"
agains="0,1000,1500"
rounds=1
while (($#)); do
  case "$1" in
    --cancel) cancels=$2; shift ;;
    --again) agains=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    *) builds+=("$(realpath "$1")") ;;
  esac
  shift
done
((${#builds[@]} >= 1 && ${#builds[@]} <= 2)) || usage
for build in "${builds[@]}"; do
  [ -x "$build/bench/zarn2_entry_bench" ] || { echo "no bench in $build" >&2; exit 2; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One case of one build in round r: its counters as "name=value" lines in
# $out/<b>.<tag>.<r>.
run_case() {
  local b=$1 tag=$2 filter=$3 r=$4
  local bench="${builds[$b]}/bench/zarn2_entry_bench"
  ZARN_WINDOW_JOB="$job" ZARN_WINDOW_OUT="$out/$b.$tag.$r.xml" "$bench" --benchmark_filter="$filter" \
    --benchmark_format=console 2>"$out/$b.$tag.$r.err" |
    grep -E '^(WindowRunAnswers|WindowRunMemory|WindowStartAgain|BatchRunCost)/' | tr ' ' '\n' | grep '=' >"$out/$b.$tag.$r" || true
}

# The builds' processes of one case run at once.
both() {
  local tag=$1 filter=$2 r=$3
  for b in "${!builds[@]}"; do run_case "$b" "$tag" "$filter" "$r" & done
  wait
}

# A counter as Google Benchmark prints it may carry a k or M suffix.
number() {
  awk -v v="$1" 'BEGIN { m = 1; if (v ~ /k$/) { m = 1e3; sub(/k$/, "", v) } else if (v ~ /M$/) { m = 1e6; sub(/M$/, "", v) }; printf "%.6g", v * m }'
}
# The values over the rounds of one counter of one case of one build, one
# a line; nothing when no round has it.
values() { # build tag name
  local r v
  for ((r = 1; r <= rounds; ++r)); do
    v=$(grep "^$3=" "$out/$1.$2.$r" 2>/dev/null | head -1 | cut -d= -f2)
    if [ -n "$v" ]; then number "$v"; echo; fi
  done
}

# The median over the rounds of one counter of one case of one build; "-"
# when no round has it.
value() { # build tag name
  local found
  found=$(values "$@")
  if [ -z "$found" ]; then echo -; return; fi
  sort -g <<<"$found" | awk '{ a[NR] = $1 } END { m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "%.4g", m }'
}

# The largest value over the rounds; "-" when no round has it.
largest() { # build tag name
  local found
  found=$(values "$@")
  if [ -z "$found" ]; then echo -; return; fi
  sort -g <<<"$found" | tail -1 | awk '{ printf "%.4g", $1 }'
}

IFS=, read -r -a moments <<<"$cancels"
IFS=, read -r -a again_moments <<<"$agains"
for ((r = 1; r <= rounds; ++r)); do
  both batch 'BatchRunCost' "$r"
  both window 'WindowRunAnswers/cancel_ms:0/' "$r"
  for ms in "${moments[@]}"; do both "cancel$ms" "WindowRunAnswers/cancel_ms:$ms/" "$r"; done
  both memory 'WindowRunMemory' "$r"
  for ms in "${again_moments[@]}"; do both "again$ms" "WindowStartAgain/cancel_ms:$ms/" "$r"; done
done

printf '| build | case | run_cpu_s | against batch | gap_ms (largest) | gauge_moves | dialog_ms | finished_ms | cancel_ms (largest) | stopped | worker_after_ms |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n'
for b in "${!builds[@]}"; do
  name=$(basename "$(dirname "${builds[$b]}")")/$(basename "${builds[$b]}")
  batch_cpu=$(value "$b" batch run_cpu_s)
  printf '| %s | batch mode | %s | 1 | | | | | | | |\n' "$name" "$batch_cpu"
  for tag in window $(for ms in "${moments[@]}"; do echo "cancel$ms"; done); do
    if [ ! -s "$out/$b.$tag.1" ]; then
      printf '| %s | %s | failed: %s | | | | | | | | |\n' "$name" "$tag" "$(head -c 200 "$out/$b.$tag.1.err" | tr '\n|' '  ')"
      continue
    fi
    cpu=$(value "$b" "$tag" run_cpu_s)
    ratio=-
    [ "$batch_cpu" != - ] && [ "$cpu" != - ] && ratio=$(awk -v a="$cpu" -v b="$batch_cpu" 'BEGIN { printf "%.2f", a / b }')
    case_name="window, run to its end"
    [ "$tag" != window ] && case_name="Cancel at ${tag#cancel} ms"
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$case_name" "$cpu" "$ratio" \
      "$(value "$b" "$tag" gap_ms) ($(largest "$b" "$tag" gap_ms))" "$(value "$b" "$tag" gauge_moves)" \
      "$(value "$b" "$tag" dialog_ms)" "$(value "$b" "$tag" finished_ms)" \
      "$(value "$b" "$tag" cancel_ms) ($(largest "$b" "$tag" cancel_ms))" "$(value "$b" "$tag" stopped)" \
      "$(value "$b" "$tag" worker_after_ms)"
  done
  for ((r = 1; r <= rounds; ++r)); do
    cmp -s "$out/$b.batch.$r.xml" "$out/$b.window.$r.xml" ||
      echo "$name: the window's results DIFFER from batch mode's (round $r)" >&2
  done
  echo "$name: window and batch results compared in $rounds round(s)" >&2
done
echo
printf '| build | before (MiB) | after run 1 | after run 2 | after run 3 | largest against before |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
for b in "${!builds[@]}"; do
  name=$(basename "$(dirname "${builds[$b]}")")/$(basename "${builds[$b]}")
  if [ ! -s "$out/$b.memory.1" ]; then
    printf '| %s | failed: %s | | | | |\n' "$name" "$(head -c 200 "$out/$b.memory.1.err" | tr '\n|' '  ')"
    continue
  fi
  printf '| %s | %s | %s | %s | %s | %s (%s) |\n' "$name" "$(value "$b" memory before_MiB)" \
    "$(value "$b" memory run1_MiB)" "$(value "$b" memory run2_MiB)" "$(value "$b" memory run3_MiB)" \
    "$(value "$b" memory most_times)" "$(largest "$b" memory most_times)"
  for ((r = 1; r <= rounds; ++r)); do
    cmp -s "$out/$b.batch.$r.xml" "$out/$b.memory.$r.xml" ||
      echo "$name: the results of the window's third run DIFFER from batch mode's (round $r)" >&2
  done
done
echo
printf '| build | first run | gap_ms (largest) | start_ms | old worker there |\n'
printf '|---|---|---:|---:|---:|\n'
for b in "${!builds[@]}"; do
  name=$(basename "$(dirname "${builds[$b]}")")/$(basename "${builds[$b]}")
  for ms in "${again_moments[@]}"; do
    first="cancelled at $ms ms"
    [ "$ms" = 0 ] && first="to its end"
    if [ ! -s "$out/$b.again$ms.1" ]; then
      printf '| %s | %s | failed: %s | | |\n' "$name" "$first" "$(head -c 200 "$out/$b.again$ms.1.err" | tr '\n|' '  ')"
      continue
    fi
    printf '| %s | %s | %s (%s) | %s | %s |\n' "$name" "$first" "$(value "$b" "again$ms" gap_ms)" \
      "$(largest "$b" "again$ms" gap_ms)" "$(value "$b" "again$ms" start_ms)" "$(value "$b" "again$ms" old_worker)"
  done
done
if ((${#builds[@]} == 2)); then
  if cmp -s "$out/0.window.1.xml" "$out/1.window.1.xml"; then
    echo "the two builds' window results are the same, byte for byte" >&2
  else
    echo "the two builds' window results DIFFER" >&2
  fi
fi
