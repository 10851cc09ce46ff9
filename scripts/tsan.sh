#!/usr/bin/env bash
# ThreadSanitizer run of the robustness suite: the test host, the three
# plug-in bundles and the in-process suites built with -fsanitize=thread in
# their own build folder, then every case that runs more than one thread.
#   bash scripts/tsan.sh              build and run
#   TSAN_BUILD_DIR=... JOBS=... bash scripts/tsan.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${TSAN_BUILD_DIR:-build-tsan}
jobs=${JOBS:-$(nproc)}
flags="-fsanitize=thread -g"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZPEDALS_BUILD_TESTS=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread

available=$(cmake --build "$build" --target help)
targets=()
for t in robustness_hosted robustness_Skarnel robustness_Orbelle robustness_Vorthal; do
  if grep -qx "\.\.\. $t" <<< "$available"; then
    targets+=("$t")
  fi
done
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=4 suppressions=$PWD/tests/robustness/tsan.supp"
threaded='*Thread*:*ManyInstances*:*EditorUnderLoad*:*OtherThreads*'
status=0
for t in "${targets[@]}"; do
  echo "== $t under ThreadSanitizer"
  bash scripts/with-display.sh "$build/tests/robustness/$t" --gtest_brief=1 --gtest_filter="$threaded" || status=1
done
exit $status
