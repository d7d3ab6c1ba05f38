#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, replays the kept regression inputs,
# then runs each target for a bounded time over a copy of its seeds.
# FUZZ_RUNS and FUZZ_SECONDS bound each target (whichever comes first).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/fuzz
runs=${FUZZ_RUNS:-100000}
seconds=${FUZZ_SECONDS:-5}
targets=(receive hex_to_str send_text stored_form text_box)
# The receive target explains the box after every piece: longer inputs only slow it.
declare -A max_len=([receive]=256 [hex_to_str]=1024 [send_text]=1024 [stored_form]=4096 [text_box]=512)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DALARM_FUZZ=ON -DALARM_TESTS=OFF >/dev/null
cmake --build "$build" --target alarm_fuzzers

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# What the font and display libraries keep until exit, as in the tests.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=$build/findings

# The broken property or the sanitizer's report, not the stack of libFuzzer's handler.
show_finding() {
  grep -A 12 -m 1 -E 'property broken|ERROR: (Address|Leak)Sanitizer|runtime error|deadly signal|timeout' "$1" || tail -n 30 "$1"
}

run_target() {
  local t=$1 exe=$build/fuzz/fuzz_$t log=$work/$t.log
  local corpus=$work/corpus/$t regressions=$root/fuzz/regressions/$t
  local kept=0 options=(-max_len="${max_len[$t]}" -timeout=10 -print_final_stats=1)
  [ -f "$root/fuzz/$t.dict" ] && options+=(-dict="$root/fuzz/$t.dict")

  # Old findings first: each file runs once and must pass.
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    kept=$(find "$regressions" -type f | wc -l)
    if ! "$exe" "${options[@]}" "$regressions"/* >"$work/$t.replay.log" 2>&1; then
      echo "$t: FAILED replaying fuzz/regressions/$t"
      show_finding "$work/$t.replay.log"
      return 1
    fi
  fi

  # The repository's seeds stay untouched: new inputs go to the copy.
  mkdir -p "$corpus" "$findings/$t"
  cp "$root/fuzz/corpus/$t"/* "$corpus"/
  local seeds
  seeds=$(find "$corpus" -type f | wc -l)
  local start=$EPOCHREALTIME
  if ! "$exe" "${options[@]}" -runs="$runs" -max_total_time="$seconds" -artifact_prefix="$findings/$t/" \
    "$corpus" >"$log" 2>&1; then
    echo "$t: FAILED, input kept in ${findings#"$root"/}/$t/"
    show_finding "$log"
    ls "$findings/$t"
    return 1
  fi
  local elapsed done_line units
  elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$t: ok, $units runs in $elapsed s, $(sed -E 's/.*(cov: [0-9]+ ft: [0-9]+).*/\1/' <<<"$done_line"), corpus $seeds -> $(find "$corpus" -type f | wc -l), $kept regression(s) replayed"
}

pids=()
for t in "${targets[@]}"; do
  run_target "$t" >"$work/$t.summary" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$work/${targets[$i]}.summary"
done
exit $status
