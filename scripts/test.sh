#!/usr/bin/env bash
# Builds every configuration and runs the whole test suite:
#   release      all tests
#   asan         all tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   tsan         the thread hand-over tests under ThreadSanitizer
#   fuzz         short, bounded libFuzzer runs (clang)
# The editor tests start their own Xvfb; KOVRA_TEST_DISPLAY=:N runs them on display :N.
# A configuration without a test to run fails; skipped tests are counted apart.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh" --tests
jobs="$(nproc)"

configure_and_build() {
  local dir="$1"; shift
  cmake -S "$here" -B "$here/build/$dir" -G Ninja -DKOVRA_TESTS=ON "$@"
  cmake --build "$here/build/$dir" --parallel "$jobs"
}

configure_and_build release -DCMAKE_BUILD_TYPE=RelWithDebInfo
configure_and_build asan -DCMAKE_BUILD_TYPE=Debug -DKOVRA_SANITIZER=address
configure_and_build tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_SANITIZER=thread
configure_and_build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

status=0
passed=0
failed=0
skipped=0
run() {
  local dir="$1"; shift
  echo "=== tests: $dir ==="
  if ctest --test-dir "$here/build/$dir" -N "$@" | grep -q "Total Tests: 0"; then
    echo "build/$dir has no tests to run ($*)"
    failed=$((failed + 1))
    status=1
    return
  fi
  local log="$here/build/$dir/ctest.log"
  ctest --test-dir "$here/build/$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log" || true
  local line total bad skip
  line="$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -n 1)"
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    status=1
    return
  fi
  total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")"
  bad="$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")"
  # ctest counts a skipped test among the passed ones and lists it as not run.
  skip="$(grep -cE '^[[:space:]]+[0-9]+ - .*\((Skipped|Disabled)\)$' "$log" || true)"
  passed=$((passed + total - bad - skip))
  failed=$((failed + bad))
  skipped=$((skipped + skip))
  [ "$bad" -eq 0 ] || status=1
}
run release -LE "fuzz|tsan"
run asan -LE "fuzz|tsan"
run tsan -L tsan
run fuzz -L fuzz
echo "$passed passed, $failed failed, $skipped skipped"
exit $status
