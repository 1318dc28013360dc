#!/usr/bin/env bash
# Runs copies of one GUI test case side by side, as a busy machine would run
# them, each on its display of its own and in a folder of its own:
#
#   tests/support/gui/side_by_side.sh <test program> <gtest filter> [copies] [limit in s] [at once]
#
# for instance, from the build folder,
#
#   ../tests/support/gui/side_by_side.sh tests/zarn2/app/zarn2_app_tests \
#       'EachStart/QuietSession.*/FirstStart' 32
#
# Each copy writes into side_by_side/<n>/ below the current folder (its
# output in log). At most "at once" copies run at a time (default: all of
# them); a new one starts as soon as one ends. A copy still running after the
# limit (default 1200 s from its own start) has the backtraces of its threads
# written to its folder (when gdb is there) and is ended. Prints how many
# copies passed and fails unless all did.
set -uo pipefail

if (($# < 2)); then
  sed -n '2,18p' "$0"
  exit 2
fi
program=$(realpath "$1")
filter=$2
copies=${3:-32}
limit=${4:-1200}
at_once=${5:-$copies}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$(realpath "$0")")/../../lsan_gui.supp}

root=$PWD/side_by_side
rm -rf "$root"
declare -A pid_of started_at
running=()
next=1
start=$SECONDS
while ((next <= copies || ${#running[@]} > 0)); do
  while ((next <= copies && ${#running[@]} < at_once)); do
    folder=$root/$next
    mkdir -p "$folder"
    (cd "$folder" && ZARN_TEST_RUNS_DIR=$folder/runs exec "$program" --gtest_filter="$filter" >log 2>&1) &
    pid_of[$next]=$!
    started_at[$next]=$SECONDS
    running+=("$next")
    ((++next))
  done
  still=()
  for n in "${running[@]}"; do
    pid=${pid_of[$n]}
    kill -0 "$pid" 2>/dev/null || continue
    if ((SECONDS - started_at[$n] >= limit)); then
      echo "copy $n still runs after ${limit} s"
      if command -v gdb >/dev/null; then
        gdb -p "$pid" -batch -ex "thread apply all bt" >"$root/$n/backtraces" 2>&1
      fi
      kill "$pid"
      continue
    fi
    still+=("$n")
  done
  running=("${still[@]}")
  sleep 0.2
done
wait

passed=0
for ((n = 1; n <= copies; ++n)); do
  if grep -q '^\[  PASSED  \]' "$root/$n/log" && ! grep -q '^\[  FAILED  \]' "$root/$n/log"; then
    ((++passed))
  else
    echo "copy $n failed: $root/$n/log"
  fi
done
echo "$passed of $copies copies passed in $((SECONDS - start)) s"
((passed == copies))
