#!/usr/bin/env bash
# Sets up what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/install-deps.sh"
# Compiles are cached by paths relative to the checkout, so other checkouts reuse them; debug
# information then names relative paths too, so the working folder is left out of the hash.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSTRUMBRELLA_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# A Release build must compile with its tests too: without assertions code and tests differ from
# the checked build. They are only compiled here; they run once, in the checked build.
release="$root/build/test-release"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$release" --parallel "$(nproc)" --target strumbrella strumbrella_tests
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
