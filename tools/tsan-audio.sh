#!/usr/bin/env bash
# Builds the sound engine's, the sample pool's and the metronome's tests with ThreadSanitizer and
# runs them several rounds over; fails when a report names our code.
#
#   tools/tsan-audio.sh [rounds]        (5 rounds when none is given)
#
# The build has a folder of its own, build/tsan. Races inside Qt, GLib, GStreamer and libpulse are
# left out, and the orderings Qt gives our threads are made known to ThreadSanitizer (see
# tests/tsan.supp for how and why). A report names our code when one of its accesses was made in
# a source of this checkout. Every report is kept in build/tsan/tsan-reports/<round>/, and the
# first of each kind from our code is printed. A test that fails its own checks is listed but does
# not fail the run: the program runs several times slower under ThreadSanitizer, which some timing
# checks do not allow for.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-5}"
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]] || [ $# -gt 1 ]; then
  echo "usage: $0 [rounds]" >&2
  exit 2
fi

# The runtime of GCC's ThreadSanitizer.
"$root/tools/install-deps.sh" --tests libtsan2
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build/tsan"
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
# Optimised a little: unoptimised code under ThreadSanitizer is too slow for the tests' timing.
# Line tables only, as in the other sanitized build.
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
  -DSTRUMBRELLA_THREAD_SANITIZE=ON >/dev/null

# Every test of the engine's and the metronome's folders, and the pool's, which plays through the engine.
tests=()
for folder in tests/QMMultiMedia/engine tests/QMMusic/metronome; do
  while read -r name; do
    tests+=("$name")
  done < <(cd "$build/$folder" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
done
tests+=(tst_pool_player)
cmake --build "$build" --parallel "$(nproc)" --target "${tests[@]}"

reports="$build/tsan-reports"
rm -rf "$reports"
mkdir -p "$reports"
selection="^($(IFS='|'; echo "${tests[*]}"))\$"
failed=()
for round in $(seq "$rounds"); do
  echo "== Round $round of $rounds"
  mkdir "$reports/$round"
  # What the libraries do inside themselves is left out (see tests/tsan.supp). Reports go to files
  # of their own, one per program run; the exit code stays the test's own.
  if ! TSAN_OPTIONS="suppressions=$root/tests/tsan.supp:halt_on_error=0:second_deadlock_stack=1:ignore_noninstrumented_modules=1:exitcode=0:log_path=$reports/$round/report:log_exe_name=1" \
      ctest --test-dir "$build" --parallel "$(nproc)" --tests-regex "$selection" --output-on-failure \
        >"$reports/$round/ctest.log" 2>&1; then
    failed+=("round $round: $(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$reports/$round/ctest.log" | tr '\n' ' ')")
  fi
  grep -h "tests passed" "$reports/$round/ctest.log" || tail -n 1 "$reports/$round/ctest.log"
done

# One line per report: whether it names our code, its kind, the first frame of each access outside
# ThreadSanitizer's runtime and the system's headers, the program and the round. The text of the
# first report of each kind from our code goes to ours.txt.
shopt -s nullglob
logs=("$reports"/*/report.*)
summary="$reports/summary.txt"
: >"$summary"
: >"$reports/ours.txt"
[ ${#logs[@]} -eq 0 ] || awk -v root="$root" -v texts="$reports/ours.txt" '
  function ours(file) {
    return index(file, root "/") == 1 || (file !~ /^\// && file ~ /(^|\/)(libs|tests|app|tools)\//)
  }
  function finish() {
    if (!open) return
    key = kind ": " sig
    if (mine && !(key in seen)) { seen[key] = 1; print text > texts }
    print (mine ? "ours" : "elsewhere") "\t" key "\t" program "\t" round
    open = 0
  }
  /^WARNING: ThreadSanitizer: / {
    finish(); open = 1; mine = 0; sig = ""; text = ""; looking = 1
    kind = $0; sub(/^WARNING: ThreadSanitizer: /, "", kind); sub(/ \(pid=.*$/, "", kind)
    count = split(FILENAME, parts, "/"); round = parts[count - 1]
    program = parts[count]; sub(/^report\./, "", program); sub(/\.[0-9]+$/, "", program)
  }
  open { text = text $0 "\n" }
  /^SUMMARY: ThreadSanitizer/ { finish(); next }
  # The stacks of the accesses count (and for a leaked thread, where it was made), not those that
  # made the memory, the locks or the threads.
  open && /^  [^ ]/ {
    looking = kind == "thread leak" ||
      $0 !~ /^  (Location is|Mutex M[0-9]+ .*(created at|already destroyed)|Thread T[0-9]+ |Cycle in lock order|As if synchronized)/
    next
  }
  open && looking && /^    #[0-9]+ / {
    file = $(NF - 1); sub(/:[0-9]+(:[0-9]+)?$/, "", file)
    if (file ~ /libsanitizer|^\/usr\/include\//) next
    if (ours(file)) mine = 1
    frame = $0; sub(/^    #[0-9]+ /, "", frame); sub(/ [^ ]+ [^ ]+$/, "", frame); sub(/\(.*$/, "", frame)
    where = $(NF - 1); sub(/.*\//, "", where)
    sig = sig (sig == "" ? "" : " / ") frame (where == "<null>" ? "" : " " where)
    looking = 0
  }
  END { finish() }' "${logs[@]}" >"$summary"

# Each kind of report once, most frequent first, with the programs and rounds it came in.
tally() {
  awk -F'\t' -v origin="$1" '$1 == origin {
      key = $2; count[key]++
      if (!index(" " programs[key] " ", " " $3 " ")) programs[key] = programs[key] (programs[key] == "" ? "" : " ") $3
      if (!index("," rounds[key] ",", "," $4 ",")) rounds[key] = rounds[key] (rounds[key] == "" ? "" : ",") $4
    }
    END { for (key in count) printf "  %4d x %s  [%s; round %s]\n", count[key], key, programs[key], rounds[key] }' "$summary" |
    sort -rn
}
ours_count=$(awk -F'\t' '$1 == "ours"' "$summary" | wc -l)
elsewhere_count=$(awk -F'\t' '$1 == "elsewhere"' "$summary" | wc -l)
echo
echo "== ${#tests[@]} tests, $rounds rounds: $ours_count reports from our code, $elsewhere_count from elsewhere"
if [ "$elsewhere_count" -gt 0 ]; then
  echo "Not from our code (a library's, for tests/tsan.supp to leave out once understood):"
  tally elsewhere
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "Tests that failed their own checks (see ctest.log in each round's folder):"
  printf '  %s\n' "${failed[@]}"
fi
if [ "$ours_count" -gt 0 ]; then
  echo "From our code:"
  tally ours
  echo
  echo "The first report of each kind from our code (all of them are in $reports):"
  cat "$reports/ours.txt"
  exit 1
fi
