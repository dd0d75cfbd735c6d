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
# A new build folder uses Ninja, which starts far fewer processes than make; a folder made
# earlier keeps the generator it was made with.
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DSTRUMBRELLA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target strumbrella
exec "$build/bin/strumbrella" "$@"
