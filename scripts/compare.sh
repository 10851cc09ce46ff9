#!/usr/bin/env bash
# Side-by-side speed of our three plug-ins, their recursion bounds and
# Debian's LV2 pedals of the same kinds: installs the peer packages that are
# missing, builds the plug-ins and the comparison tool, and prints one table
# (ns per stereo frame at 48 kHz, 512-sample blocks, median of the runs).
# With --sweep: our plug-ins and bounds at 44.1 to 192 kHz in blocks of 16 to
# 512 instead. Not part of the test run. Extra arguments go to the tool
# (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

peers=(guitarix-lv2 swh-lv2 mda-lv2 invada-studio-plugins-lv2 fomp)
missing=()
for p in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing the peer pedals: ${missing[*]}"
  $sudo apt-get update -qq
  # A package that cannot be installed only loses its rows of the table.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    || echo "Some peer packages could not be installed; their pedals are skipped."
fi

bash scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZPEDALS_BUILD_TESTS=ON >/dev/null
# The plug-ins this tree makes (a product not there yet is skipped by the tool).
available=$(cmake --build "$build" --target help 2>/dev/null || true)
targets=(zpedals-compare)
for p in Skarnel Orbelle Vorthal; do
  case "$available" in
    *"${p}_VST3"*) targets+=("${p}_VST3") ;;
  esac
done
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target "${targets[@]}"
exec "$build/tools/compare/zpedals-compare" "$@"
