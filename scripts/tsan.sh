#!/usr/bin/env bash
# ThreadSanitizer run of the robustness suite's thread cases, built with
# -fsanitize=thread in a folder of its own:
#   bash scripts/tsan.sh               the test host and the three bundles
#                                      (hosted cases: automation thread,
#                                      many instances, editor under load)
#                                      and the in-process suites
#   bash scripts/tsan.sh --in-process  the in-process suites only: no bundle
#                                      is built, which keeps it short (CI)
# TSAN_BUILD_DIR (default build-tsan) and JOBS (default: all cores) apply.
set -euo pipefail
cd "$(dirname "$0")/.."
scope=all
if [ "${1:-}" = "--in-process" ]; then
  scope=in-process
fi
bash scripts/deps.sh
build=${TSAN_BUILD_DIR:-build-tsan}
jobs=${JOBS:-$(nproc)}
flags="-fsanitize=thread -g"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZPEDALS_BUILD_TESTS=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread

wanted=(robustness_Skarnel robustness_Orbelle robustness_Vorthal)
if [ "$scope" = all ]; then
  wanted=(robustness_hosted "${wanted[@]}")
fi
available=$(cmake --build "$build" --target help)
targets=()
for t in "${wanted[@]}"; do
  if grep -qx "\.\.\. $t" <<< "$available"; then
    targets+=("$t")
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no robustness suite to build"
  exit 1
fi
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
threaded='*Thread*:*ManyInstances*:*EditorUnderLoad*:*OtherThreads*'
status=0
for t in "${targets[@]}"; do
  echo "== $t under ThreadSanitizer"
  bash scripts/with-display.sh "$build/tests/robustness/$t" --gtest_brief=1 --gtest_filter="$threaded" || status=1
done
exit $status
