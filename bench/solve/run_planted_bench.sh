#!/bin/sh
# torvik-cli solve against fet-cl 6.8.5 on the planted schools of bench_plant, one process each, in the
# same run: both are timed end to end with /usr/bin/time (process start to stored result: the database
# for torvik-cli, the written timetable for fet-cl). Every stored timetable is then checked by the
# independent rule checker (bench_plant --check-db / --check-fet); "violations" counts what it found in
# torvik-cli's, "fet" is INVALID when it found any in FET's. Copy the script before editing it during
# a run: sh reads it as it goes.
# Usage: run_planted_bench.sh BUILD_DIR [OUT_DIR]
# Environment: SEEDS (default "1 2"), SCHOOLS (default "p6 p24 p80 p200 p80-tight p200-tight"; any
#   school name without its seed, e.g. p80-noflex; "-fet" is added, so the school is in FET's exact form),
#   FET_LIMIT seconds (default 300), TORVIK_ARGS (extra torvik-cli solve options),
#   VARIANTS=SCHOOL to time the over-constrained variants of SCHOOL (e.g. p80-fet-s1) instead,
#   FET=0 to leave fet-cl out (e.g. for a run with TORVIK_ARGS=--gaps).
set -eu
build=${1:?build folder}
out=${2:-$build/planted-bench}
cli=$build/bin/torvik-cli
plant=$build/bin/bench_plant
seeds=${SEEDS:-1 2}
schools=${SCHOOLS:-p6 p24 p80 p200 p80-tight p200-tight}
limit=${FET_LIMIT:-300}
mkdir -p "$out/set" "$out/run" "$out/fet"
export XDG_CONFIG_HOME="$out/config"

# wall FILE: the elapsed seconds /usr/bin/time wrote into FILE.
wall() { awk '/^[0-9.]+$/ { w = $1 } END { print w }' "$1"; }
# key JSON NAME...: the first of the keys present in the summary (and not -1), "-" when none is.
key() {
  file=$1
  shift
  for k in "$@"; do
    if command -v jq >/dev/null; then
      v=$(jq -r --arg k "$k" 'if has($k) then (.[$k] | tostring) else empty end' "$file" 2>/dev/null || true)
    else # numbers, booleans and plain strings of the top level are enough here
      v=$(sed -n "s/.*\"$k\":\(\"[^\"]*\"\|[^,}]*\).*/\1/p" "$file" | tr -d '"')
    fi
    if [ -n "$v" ] && [ "$v" != -1 ] && [ "$v" != null ]; then # -1: not measured in this run
      printf '%s' "$v"
      return
    fi
  done
  printf '%s' -
}

fetflags="--timelimitseconds=$limit --htmllevel=0 --writetimetableconflicts=false --writetimetablesstatistics=false
  --writetimetablesxml=false --writetimetablesdayshorizontal=false --writetimetablesdaysvertical=false
  --writetimetablestimehorizontal=false --writetimetablestimevertical=false --writetimetablessubgroups=false
  --writetimetablesgroups=false --writetimetablesyears=false --writetimetablesteachers=false
  --writetimetablesteachersfreeperiods=false --writetimetablesrooms=false --writetimetablessubjects=false
  --writetimetablesactivitytags=false --writetimetablesactivities=false --warnifusingnotperfectconstraints=false
  --warnsubgroupswiththesameactivities=false"

# stage JSON: the stage that ended the run; "no-result" when torvik-cli wrote no summary (it failed or
# was ended by a signal: its .err and .time say which), so such a run never reads as a success.
stage() {
  if [ -s "$1" ]; then key "$1" stage completed_stage stage_completed; else printf 'no-result'; fi
}

# run NAME DB FET EXPECTED PLANTED_GAPS: one table row.
run() {
  name=$1 db=$2 fet=$3 expected=$4 planted=$5
  cp "$db" "$out/run/$name.db"
  set +e
  /usr/bin/time -f '%e\n%U %S' -o "$out/run/$name.time" "$cli" solve --database "$out/run/$name.db" --json ${TORVIK_ARGS:-} \
    >"$out/run/$name.json" 2>"$out/run/$name.err"
  set -e
  twall=$(wall "$out/run/$name.time")
  tcpu=$(awk 'NF == 2 { printf "%.2f", $1 + $2 }' "$out/run/$name.time")
  tcheck=$("$plant" --check-db "$out/run/$name.db" | sed -n 's/.* placed, \([0-9]*\) rule violations.*/\1/p')
  rm -rf "$out/fet/$name"
  if [ "${FET:-1}" = 0 ]; then
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t-\t-\t-\t%s\n' "$name" "$expected" \
      "$(key "$out/run/$name.json" elements)" "$(key "$out/run/$name.json" unplaced)" \
      "$(stage "$out/run/$name.json")" \
      "$(key "$out/run/$name.json" proved_impossible)" "$(key "$out/run/$name.json" gaps_before)" \
      "$(key "$out/run/$name.json" gaps_after gaps)" "$planted" "$tcheck" "$twall" "$tcpu"
    return
  fi
  set +e
  # shellcheck disable=SC2086
  /usr/bin/time -f '%e' -o "$out/fet/$name.time" fet-cl --inputfile="$fet" --outputdir="$out/fet/$name" $fetflags \
    >"$out/fet/$name.out" 2>&1
  set -e
  fwall=$(wall "$out/fet/$name.time")
  result=$(cat "$out/fet/$name/logs/result.txt" 2>/dev/null || true)
  stem=$(basename "$fet" .fet)
  solution="$out/fet/$name/timetables/$stem/${stem}_data_and_timetable.fet"
  case $result in
  *"Simulation successful"*)
    if "$plant" --check-fet "$solution" --database "$db" >"$out/fet/$name.check"; then fres=complete; else fres=INVALID; fi ;;
  *"Time exceeded"*) fres=timeout; fwall=">$fwall" ;;
  *"Cannot precompute"*) fres=refused ;;
  *) fres=failed ;;
  esac
  ratio=$(awk -v a="$fwall" -v b="$twall" 'BEGIN { sub(/^>/, "", a); if (b > 0) printf "%.2g", a / b; else print "-" }')
  case $fwall in ">"*) ratio=">$ratio" ;; esac
  json=$out/run/$name.json
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$expected" \
    "$(key "$json" elements)" "$(key "$json" unplaced)" "$(stage "$json")" \
    "$(key "$json" proved_impossible)" "$(key "$json" gaps_before)" "$(key "$json" gaps_after gaps)" "$planted" \
    "$tcheck" "$twall" "$fres" "$fwall" "$ratio" "$tcpu"
}

printf 'school\texpected\tblocks\tunplaced\tstage\tproved_impossible\tgaps_before\tgaps_after\tplanted_gaps'
printf '\tviolations\ttorvik_wall_s\tfet\tfet_wall_s\tfet/torvik\ttorvik_cpu_s\n'
if [ -n "${VARIANTS:-}" ]; then
  rm -rf "$out/variants"
  "$plant" --variants "$out/variants" --school "$VARIANTS" >/dev/null
  tail -n +2 "$out/variants/variants.tsv" | while IFS="$(printf '\t')" read -r name blocks expected why; do
    run "$name" "$out/variants/$name.db" "$out/variants/$name.fet" "$expected" -
  done
  exit 0
fi
for seed in $seeds; do
  for school in $schools; do
    name=$school-fet-s$seed
    rm -f "$out/set/$name.db"
    gaps=$("$plant" --school "$name" --database "$out/set/$name.db" --fet "$out/set/$name.fet" |
      sed -n 's/.*planted gaps \([0-9]*\).*/\1/p')
    run "$name" "$out/set/$name.db" "$out/set/$name.fet" complete "$gaps"
  done
done
