#!/usr/bin/env bash
# Sets up what is missing, builds the program in Release and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/install-deps.sh"
# Compiles are cached by paths relative to the checkout, so other checkouts reuse them; debug
# information then names relative paths too, so the working folder is left out of the hash.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRUMBRELLA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
exec "$build/bin/strumbrella" "$@"
