#!/usr/bin/env bash
# Fuzzes every target in this folder with clang's libFuzzer for SECONDS each
# (default 60), starting from a copy of its seed corpus. Installs clang when
# it is missing. Inputs that crash, hang or break a check are left in
# build-fuzz/fuzz-findings/<target>/; the exit status is 1 when there are any.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: fuzz/run.sh [SECONDS]"; exit 2; }

if ! command -v clang++ >/dev/null 2>&1; then
  echo "Installing clang"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang
fi

build=${BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_SANITIZE=ON \
  -DZARN_FUZZ=ON -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=OFF >/dev/null
targets=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  targets+=("$name")
done
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for name in "${targets[@]}"; do
  work="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name"
  mkdir -p "$work" "$findings"
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "== $name: ${seconds} s"
  if ! "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$work" > "$build/fuzz-findings/$name.log" 2>&1; then
    failed+=("$name")
    echo "   found something: $(ls "$findings" | head -3 | tr '\n' ' ') (log: $build/fuzz-findings/$name.log)"
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/fuzz-findings/$name.log" | tr '\n' ' '
    echo
  fi
done
if ((${#failed[@]})); then
  echo "Findings in: ${failed[*]}"
  exit 1
fi
echo "Nothing found."
