#!/bin/sh
# The fixed cost of `torvik-cli solve` on a small school (5 classes, 100 blocks, placed in a few
# milliseconds): process start, opening the encrypted file, load, checks, the run, storing the week.
# Runs two builds of torvik-cli in turn on the same file (A B A B ...), so a comparison holds while the
# shared machine's speed drifts, and prints each one's median wall time and the median of the ratios.
# Usage: run_fixed_cost.sh CLI_A CLI_B WRITER [RUNS]
#   CLI_A, CLI_B  two torvik-cli binaries (for instance this build and the one before a change)
#   WRITER        bench_write_school of either build
set -eu
a=${1:?torvik-cli A}
b=${2:?torvik-cli B}
writer=${3:?bench_write_school}
runs=${4:-20}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME="$out/config"
"$writer" --database "$out/school.db" --classes 5 >/dev/null

wall_ms() {
  start=$(date +%s%N)
  "$1" solve --database "$out/school.db" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
# One run each first: the file's key is derived and kept, the page cache is warm.
wall_ms "$a" >/dev/null
wall_ms "$b" >/dev/null
: >"$out/a"
: >"$out/b"
: >"$out/ratio"
i=0
while [ $i -lt "$runs" ]; do
  ta=$(wall_ms "$a")
  tb=$(wall_ms "$b")
  echo "$ta" >>"$out/a"
  echo "$tb" >>"$out/b"
  awk -v x="$ta" -v y="$tb" 'BEGIN { printf "%.4f\n", x / y }' >>"$out/ratio"
  i=$((i + 1))
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf 'A median wall ms\t%.1f\n' "$(median "$out/a" | awk '{ print $1 / 1000 }')"
printf 'B median wall ms\t%.1f\n' "$(median "$out/b" | awk '{ print $1 / 1000 }')"
printf 'A/B median ratio\t%s\n' "$(median "$out/ratio")"
