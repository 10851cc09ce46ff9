#!/usr/bin/env bash
# Opens and closes each built plug-in's editor many times through the test
# host (also while audio runs on another thread, and right after a click on
# the information button), under a leak checker, and reports the definite
# leaks whose allocation passed through our own code.
#
#   scripts/editor-leak-check.sh [--valgrind] [--cycles N] [--audio-cycles M]
#                                [--product NAME] [BUILD_DIR]
#
# BUILD_DIR (default $BUILD_DIR, else build) must hold a built
# tests/integration/integration_tests and the plug-in bundles; this script
# builds nothing. The check runs the HostedEditorLifetime tests of that
# program on a private Xvfb display (unless DISPLAY is set): N rounds of
# opening and closing (ZPEDALS_EDITOR_CYCLES; default 100, 10 under
# valgrind) and M more while audio runs on another thread
# (ZPEDALS_EDITOR_CYCLES_WITH_AUDIO; default 10, 1 under valgrind, where a
# round with audio takes half a minute).
#
# Leak checkers:
#   default     LeakSanitizer, preloaded into the uninstrumented program
#               (gcc's liblsan); a few minutes for the three products.
#   --valgrind  valgrind --leak-check=full; much slower.
# Known one-off allocations of the libraries (X11, fontconfig, freetype,
# JUCE's process-wide singletons) are suppressed by
# scripts/editor-leak-check.supp (valgrind) and
# scripts/editor-leak-check.lsan.supp (LeakSanitizer).
#
# Exit status: 0 when no definite leak involves our code and the tests
# passed; 1 when one does or a test failed or crashed; 2 on a usage error.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
mode=lsan
cycles=
audio_cycles=
product=
build=${BUILD_DIR:-build}

while [ $# -gt 0 ]; do
  case "$1" in
    --valgrind) mode=valgrind ;;
    --cycles) cycles=${2:?--cycles needs a number}; shift ;;
    --cycles=*) cycles=${1#--cycles=} ;;
    --audio-cycles) audio_cycles=${2:?--audio-cycles needs a number}; shift ;;
    --audio-cycles=*) audio_cycles=${1#--audio-cycles=} ;;
    --product) product=${2:?--product needs a name}; shift ;;
    --product=*) product=${1#--product=} ;;
    -h|--help) sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done

case "$build" in /*) ;; *) build="$root/$build" ;; esac
program="$build/tests/integration/integration_tests"
if [ ! -x "$program" ]; then
  echo "no $program: build the integration_tests target first" >&2
  exit 2
fi

if [ "$mode" = valgrind ]; then
  cycles=${cycles:-10}; audio_cycles=${audio_cycles:-1}
else
  cycles=${cycles:-100}; audio_cycles=${audio_cycles:-10}
fi
export ZPEDALS_EDITOR_CYCLES=$cycles ZPEDALS_EDITOR_CYCLES_WITH_AUDIO=$audio_cycles
filter="*HostedEditorLifetime.*"
[ -n "$product" ] && filter="$filter/$product"

log=$(mktemp "${TMPDIR:-/tmp}/editor-leak-check.XXXXXX")
trap 'rm -f "$log"' EXIT
echo "editor leak check: $mode; $cycles rounds, $audio_cycles with audio; tests $filter"

status=0
if [ "$mode" = valgrind ]; then
  "$here/with-display.sh" \
    valgrind --fair-sched=yes --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
             --suppressions="$here/editor-leak-check.supp" --num-callers=50 \
             "$program" --gtest_filter="$filter" --gtest_brief=1 >"$log" 2>&1 || status=$?
else
  lsan=$(gcc -print-file-name=liblsan.so 2>/dev/null || true)
  if [ ! -e "$lsan" ]; then
    echo "LeakSanitizer's run-time library (gcc's liblsan) is missing; try --valgrind" >&2
    exit 2
  fi
  # The slow unwinder: the plug-ins are built without frame pointers.
  "$here/with-display.sh" \
    env LD_PRELOAD="$lsan" \
        LSAN_OPTIONS="suppressions=$here/editor-leak-check.lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0:malloc_context_size=50:exitcode=0" \
    "$program" --gtest_filter="$filter" --gtest_brief=1 >"$log" 2>&1 || status=$?
fi

# Splits the report into leak records and sorts each by whether its
# allocation stack passes through our code (our classes, namespaces and
# source files; JUCE code compiled into a plug-in or into the test program
# does not count by itself).
ours='ZPedals|zpedals::|hosted_editor::|MainPanel|InfoPanel|FadePanel|KRVLPanel|KRVLPedal|OrbellePanel|OrbelleLFO|OrbelleProcessor|OrbelleAllPass|OrbelleJfet|OrbelleSpeedCurve|PedalPanel|PedalProcessor|InputPanel|OutputPanel|LevelPanel|PedalSelectPanel|EmbeddedPicture|ZSlider|ZToggleButton|LookAndFeel_|LookandFeel_|ParameterIds|PresetXmlSerializer|ZorvaneUtils|ZIIR|ZVector|AlignedFloats|SkarnelProcessor|SkarnelFilters|VorthalProcessor|VorthalFilters|CabSimProcessor|/(core|editor|dsp|pedals|tools|tests)/[A-Za-z0-9_/]+[.](cpp|h):[0-9]'
report=$(awk -v ours="$ours" '
  function flush() {
    if (record != "") {
      if (record ~ ours) { mine = mine record "\n"; nmine++ } else { other = other record "\n"; nother++ }
    }
    record = ""; inrecord = 0
  }
  /Direct leak of|definitely lost in loss record/ { flush(); inrecord = 1 }
  inrecord && (/^$/ || /^==[0-9]+== *$/) { flush(); next }
  inrecord { record = record $0 "\n" }
  END {
    flush()
    printf "%d\n%d\n", nmine, nother
    printf "%s", mine
    printf "@@OTHER@@\n%s", other
  }' "$log")

mine_count=$(printf '%s\n' "$report" | sed -n 1p)
other_count=$(printf '%s\n' "$report" | sed -n 2p)
mine_text=$(printf '%s\n' "$report" | sed -n '3,/^@@OTHER@@$/p' | sed '$d')
other_text=$(printf '%s\n' "$report" | sed -n '/^@@OTHER@@$/,$p' | sed 1d)

grep -E '^\[  (FAILED|PASSED) |^\[==========\]|tests? (ran|from)|Segmentation|Aborted|terminate called' "$log" || true

if [ "${other_count:-0}" -gt 0 ]; then
  echo
  echo "$other_count definite leak record(s) outside our code (libraries; add a suppression when it is a one-off):"
  printf '%s\n' "$other_text"
fi

if [ "${mine_count:-0}" -gt 0 ]; then
  echo
  echo "$mine_count definite leak record(s) through our code:"
  printf '%s\n' "$mine_text"
fi

if ! grep -qE '^\[  PASSED  \]' "$log" || grep -qE '^\[  FAILED  \]' "$log"; then
  echo
  echo "the editor tests did not all pass (exit status $status); the end of the log:"
  tail -n 40 "$log"
  exit 1
fi

if [ "${mine_count:-0}" -gt 0 ]; then
  exit 1
fi

echo
echo "no definite leak through our code"
