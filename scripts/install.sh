#!/usr/bin/env bash
# Main job: dependencies, a release build of the three plug-ins, and their
# installation into ~/.vst3.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${BUILD_DIR:-build-release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZPEDALS_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
mkdir -p "$HOME/.vst3"
for bundle in "$build"/pedals/*/*_artefacts/Release/VST3/*.vst3; do
  [ -d "$bundle" ] || continue
  rm -rf "$HOME/.vst3/$(basename "$bundle")"
  cp -r "$bundle" "$HOME/.vst3/"
  echo "Installed $HOME/.vst3/$(basename "$bundle")"
done
