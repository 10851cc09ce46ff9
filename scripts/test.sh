#!/usr/bin/env bash
# Dependencies, a build of everything (plug-ins, tools, tests, benchmarks),
# then every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZPEDALS_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(nproc)"
# The robustness suite's thread cases under ThreadSanitizer, in process.
# It compiles JUCE once more (about 8 minutes on two cores), so a machine
# with fewer than four cores leaves it to `bash scripts/tsan.sh`.
if [ "$(nproc)" -ge 4 ] || [ -n "${ZPEDALS_TSAN:-}" ]; then
  bash scripts/tsan.sh --in-process
fi
cd "$build"
ctest --output-on-failure --timeout 1500
