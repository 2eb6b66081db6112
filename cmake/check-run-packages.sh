#!/usr/bin/env bash
# check-run-packages.sh ROOT: the run command (scripts/run.sh) installs what
# building and running the designer needs and nothing only the tests use:
# it asks scripts/setup.sh for the run mode, whose packages hold none of the
# test tools below, and builds neither the tests nor the benchmarks. Ends with
# "N passed, N failed".
set -u
root="$1"
passed=0 failed=0
check() { # check TEXT COMMAND...: counts the command's success
  local text="$1"; shift
  if "$@"; then passed=$((passed + 1)); else echo "failed: $text"; failed=$((failed + 1)); fi
}

run_packages="$(bash "$root/scripts/setup.sh" --list run)"
test_packages="$(bash "$root/scripts/setup.sh" --list test)"
echo "the run command installs: $(tr '\n' ' ' <<<"$run_packages")"
test_only=(libgtest-dev libgmock-dev libbenchmark-dev locales npm chromium mariadb-server mariadb-client
  php-mysql python3-pyftpdlib python3-openssl xvfb xauth openbox acl attr)
for p in "${test_only[@]}"; do
  check "the run mode installs the test package $p" bash -c '! grep -qxF "$1" <<<"$2"' _ "$p" "$run_packages"
  check "the test mode installs $p" grep -qxF "$p" <<<"$test_packages"
done
while read -r p; do
  check "the test mode installs the run package $p" grep -qxF "$p" <<<"$test_packages"
done <<<"$run_packages"
check "scripts/run.sh sets up the run mode" grep -qE 'scripts/setup\.sh" run$' "$root/scripts/run.sh"
check "scripts/run.sh builds no tests" grep -q -- '-DBVN_BUILD_TESTS=OFF' "$root/scripts/run.sh"
check "scripts/run.sh builds no benchmarks" grep -q -- '-DBVN_BUILD_BENCH=OFF' "$root/scripts/run.sh"
check "scripts/test.sh sets up the test mode" grep -qE 'scripts/setup\.sh" test$' "$root/scripts/test.sh"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
