#!/bin/sh
# Times `torvik-cli solve` on the planted benchmark schools of two seeds, one process per school (the
# command is single-threaded, so it works on one core), with /usr/bin/time -v for wall time and peak
# memory. The baseline is the same command on the same school with its planted timetable stored: nothing
# to place, so it is the fixed cost of opening, loading, checking and storing.
# Usage: run_solve_bench.sh BUILD_DIR [OUT_DIR]
set -eu
build=${1:?build folder}
out=${2:-$build/solve-bench}
cli=$build/bin/torvik-cli
writer=$build/bin/bench_write_school
mkdir -p "$out/planted"
export XDG_CONFIG_HOME="$out/config"

# timed DB: runs solve on DB, leaves summary.txt and sets wall, peak and code.
timed() {
  set +e
  /usr/bin/time -v -o "$out/time.txt" "$cli" solve --database "$1" >"$out/summary.txt" 2>/dev/null
  code=$?
  set -e
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$out/time.txt" |
         awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$out/time.txt" | awk '{ printf "%.1f", $1/1024 }')
}
get() { sed -n "s/^$1: //p" "$out/summary.txt"; }

printf 'school\telements\tunplaced\tlevels\tresult\tsolve_s\twall_s\tpeak_MiB\texit\tbaseline_wall_s\tratio\n'
for seed in 1 2; do
  rm -f "$out"/school-*-seed$seed.db "$out"/planted/school-*-seed$seed.db
  "$writer" --benchmark-set "$out" --seed $seed >/dev/null
  "$writer" --benchmark-set "$out/planted" --seed $seed --planted >/dev/null
  for name in 6 24 80 200 80-tight 200-tight; do
    file=school-$name-seed$seed.db
    timed "$out/planted/$file"
    base=$wall
    timed "$out/$file"
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "${file%.db}" "$(get elements)" "$(get unplaced)" \
      "$(get levels)" "$(get result)" "$(get seconds)" "$wall" "$peak" "$code" "$base" \
      "$(awk -v a="$wall" -v b="$base" 'BEGIN { printf "%.1f", a / b }')"
  done
done
