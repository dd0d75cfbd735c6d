#!/usr/bin/env bash
# Sets up what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tools/user-services.sh
source "$root/tools/user-services.sh"
# The tests run sound servers of their own, never the desktop's: the user services that sessions
# start must be the same after the run as before the installation.
enabled_before="$(mktemp)"
trap 'rm -f "$enabled_before"' EXIT
user_services_enabled / >"$enabled_before"
"$root/tools/install-deps.sh" --tests
# Compiles are cached by paths relative to the checkout, so other checkouts reuse them; debug
# information then names relative paths too, so the working folder is left out of the hash.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build/test"
# A new build folder uses Ninja, which starts far fewer processes than make; a folder made
# earlier keeps the generator it was made with.
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
# The same build compiles every source once more with the Release options and without the
# sanitizers, nothing linked (target strumbrella_release_check): without assertions code and
# tests differ from the checked build. They run once, in the checked build.
# The sanitizers' reports need only lines and function names (-g1); full debug information would
# make the build several times larger and its links slower.
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DSTRUMBRELLA_SANITIZE=ON -DSTRUMBRELLA_RELEASE_CHECK=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target all strumbrella_release_check
status=0
# CTest starts the longest tests first (their COST), so none of them is left to run alone at the
# end. No more busy tests than processors: those that judge timing fail when they have to share.
# Beside them runs one lane of tests that mostly wait (strumbrella_test_mostly_waits).
processors="$(nproc)"
lanes="$build/test-lanes.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"processors": [{"id": "all", "slots": %d}], "waiting": [{"id": "lane", "slots": 1}]}]}\n' \
  "$processors" >"$lanes"
(cd "$build" && ctest --output-on-failure --resource-spec-file "$lanes" --parallel "$((processors + 1))" "$@") || status=$?
user_services_compare / "$enabled_before" || status=1
exit "$status"
