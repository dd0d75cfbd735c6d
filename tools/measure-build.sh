#!/usr/bin/env bash
# Measures what a newcomer meets: ./test.sh and ./run.sh in a fresh clone of this checkout, and
# where the time goes (configuration, the build's parts from Ninja's log, the test run).
#
#   tools/measure-build.sh [--cores LIST] [--warm] [--keep] [--commit REV] test|run...
#     --cores 0,1   pins everything to these cores (taskset), as on a machine with that many
#     --warm        keeps the compile cache; without it every compile is made afresh
#     --keep        leaves the clone in place (its path is printed)
#     --commit REV  measures that commit instead (an earlier state, beside the present one)
#
# The clone is made from the committed state of this checkout, in a temporary folder. Two runs
# started together on separate cores compare two states under the same load.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

cores=""
warm=0
keep=0
commit=HEAD
jobs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --warm) warm=1; shift ;;
    --keep) keep=1; shift ;;
    --commit) commit="$2"; shift 2 ;;
    test|run) jobs+=("$1"); shift ;;
    *) echo "usage: $0 [--cores LIST] [--warm] [--keep] [--commit REV] test|run..." >&2; exit 2 ;;
  esac
done
[ ${#jobs[@]} -gt 0 ] || jobs=(test run)

pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")
[ "$warm" -eq 1 ] || export CCACHE_DISABLE=1
"$root/tools/install-deps.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/strumbrella-measure.XXXXXX")"
[ "$keep" -eq 1 ] || trap 'rm -rf "$work"' EXIT
revision="$(git -C "$root" rev-parse --verify "$commit^{commit}")"
git clone -q "$root" "$work/src"
git -C "$work/src" checkout -q "$revision"
src="$work/src"
echo "clone: $src at ${revision:0:7}  cores: ${cores:-all} ($("${pin[@]}" nproc))  cache: $([ "$warm" -eq 1 ] && echo warm || echo cold)"

# Seconds between two moments, one decimal.
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
mtime() { stat -c %.Y "$1"; }

# Sums Ninja's log by kind of step: what each part of the build cost (seconds of its jobs, which
# on N cores is about N times its share of the wall time). A step with several outputs has a line
# for each, with the same times and command hash; it counts once.
ninja_parts() {
  awk 'NR > 1 && !seen[$1 " " $2 " " $5]++ {
    out = $4; d = ($2 - $1) / 1000
    if (out ~ /release_check_/) k = "Release check compiles"
    else if (out ~ /_generator\.dir|voicing_search\.dir/) k = "generators compiled"
    else if (out ~ /\.qrc$|\.stamp$|big_resources|qrc_.*\.o$/) k = "pictures, samples, slides made"
    else if (out ~ /_autogen\/(timestamp|mocs_compilation\.cpp)$/) k = "moc"
    else if (out ~ /\.gch$/) k = "precompiled header"
    else if (out ~ /^tests\/.*\.o$/) k = "compiles of tests/ (checked)"
    else if (out ~ /\.o$/) k = "other compiles (checked)"
    else k = "links and archives"
    sum[k] += d; total += d
  } END { for (k in sum) printf "    %-32s %7.0f s\n", k, sum[k]; printf "    %-32s %7.0f s\n", "all jobs", total }' "$1"
}

for job in "${jobs[@]}"; do
  case "$job" in
    test)
      log="$work/test.log"
      start=$(date +%s.%N)
      status=0
      /usr/bin/time -f "%e s wall, %U s user, %S s system" -o "$work/test.time" \
        "${pin[@]}" "$src/test.sh" >"$log" 2>&1 || status=$?
      end=$(date +%s.%N)
      configured=$(mtime "$src/build/test/build.ninja")
      built=$(mtime "$src/build/test/.ninja_log")
      echo "./test.sh: $(cat "$work/test.time") (exit $status, log $log)"
      echo "  configure $(seconds "$start" "$configured") s, build $(seconds "$configured" "$built") s," \
           "tests $(seconds "$built" "$end") s"
      ninja_parts "$src/build/test/.ninja_log"
      grep -E "tests passed|Total Test time|FAIL!|\(Failed\)|\(Timeout\)|Loc: |User services|!!!|^[<>] " "$log" | sed 's/^/  /' || true
      ;;
    run)
      log="$work/run.log"
      start=$(date +%s.%N)
      # run.sh ends by turning into the program, so its process shows the program once built.
      QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%U s user, %S s system" -o "$work/run.time" \
        "${pin[@]}" "$src/run.sh" >"$log" 2>&1 &
      timer=$!
      program="$src/build/release/bin/strumbrella"
      pid=""
      while kill -0 "$timer" 2>/dev/null; do
        pid=$(pgrep -P "$timer" || true)
        [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] && break
        sleep 0.2
      done
      end=$(date +%s.%N)
      if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        sleep 3
        kill "$pid"
      fi
      wait "$timer" 2>/dev/null || true
      configured=$(mtime "$src/build/release/build.ninja")
      echo "./run.sh to the program's start: $(seconds "$start" "$end") s wall, $(tail -1 "$work/run.time")" \
           "(configure $(seconds "$start" "$configured") s, build $(seconds "$configured" "$end") s, log $log)"
      ninja_parts "$src/build/release/.ninja_log"
      ;;
  esac
done
[ "$keep" -eq 0 ] || echo "kept: $work"
