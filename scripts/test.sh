#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own, and runs every test. Prints the time each phase
# took at the end, also when one fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"

phases=()
started=$SECONDS
phase() { # phase NAME COMMAND...: runs the command and records its time
  local name="$1" start=$SECONDS; shift
  local rc=0
  "$@" || rc=$?
  phases+=("$(printf '%-10s %4d s' "$name" $((SECONDS - start)))")
  return $rc
}
# CTest's result lines ("  3/583 Test  #12: name ....   Passed   4.21 sec")
# are kept, so the report can name the slowest entries.
test_log="$build/ctest-times.log"
report() {
  echo "== time by phase"
  local line
  for line in "${phases[@]}"; do echo "   $line"; done
  printf '   %-10s %4d s\n' total $((SECONDS - started))
  if [ -s "$test_log" ]; then
    echo "== slowest test entries"
    sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec.*$/\2 \1/p' "$test_log" |
      sort -rn | sed -n 1,10p | while read -r secs name; do printf '   %8.1f s  %s\n' "$secs" "$name"; done
  fi
}
# The report never changes the script's status: that is the build's and the
# tests' alone.
trap 'rc=$?; set +e; report; exit $rc' EXIT

phase set-up "$root/scripts/setup.sh" test
# Line tables are all the sanitizers' reports need; full debug information
# makes every object and precompiled header several times larger.
configure() { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DBVN_SANITIZE=ON >/dev/null; }
phase configure configure
# nproc follows the CPU affinity (taskset), ninja's own default does not.
phase build cmake --build "$build" -j "$(( $(nproc) + 1 ))"
cd "$build"
rm -f "$test_log"
run_tests() {
  ctest --output-on-failure -j "$(nproc)" --timeout 600 | tee "$test_log"
  return "${PIPESTATUS[0]}"
}
phase tests run_tests
