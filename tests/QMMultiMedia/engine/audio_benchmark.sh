#!/usr/bin/env bash
# Measures what a listener hears from the sample pool and the metronome through a desktop sound
# server, against one media player per sound: the benchmark program starts a private PipeWire with
# its PulseAudio service and a null sink, and records the sink's monitor itself.
#
#   tests/QMMultiMedia/engine/audio_benchmark.sh [build folder] [--pulseaudio] [--sink-own-latency] [section ...]
#
# With --pulseaudio the server is a PulseAudio daemon of its own instead of PipeWire. With
# --sink-own-latency nothing asks its null sink for a short latency (by default a reader of its
# monitor does, as a sound card's would be): PulseAudio's then renders two seconds ahead whenever
# the server starts, so a stream that connects then plays nothing for that long.
# The build folder defaults to build/bench (Release). Sections, all when none is named:
#   keep     chord onset spread, play to sound, idle processor time
#   restart  the sound server stopped and started again while chords and the metronome play: how
#            soon sound is back, and how loud the loudest sound back peaks against one alone
#   holes    holes in a steady tone and moved ticks, on a quiet and on a fully loaded machine
#   closed   the metronome started with the stream closed (ticks off the grid, picture to sound)
#   others   another program's tone (a player with a long buffer, one asking for 20 ms) while the
#            engine makes its stream ahead (paused), starts and pauses it, against the same program alone
#   picture  the metronome's picture against its tick, from a closed stream and after the program
#            stalled (stopped and continued by its process id)
#   attacks  600 short sounds into the frames the server holds: how many lose their attack
#   loadattacks  2000 such sounds with one busy process on each processor this script may use (run it
#            under `taskset -c 4,5` for two beside the program and its server), beside another
#            program's tone: attacks cut, apart from the holes of the engine's own stream and of the
#            server itself, with the scheduling of the server's processes and the program's threads
#   holdups  how long the program's threads are held up around making, pausing and resuming the
#            stream (also while the server stands still), what the engine waited on meanwhile, and
#            where the time goes from a play call to its sound with the stream open
#   first    the first chord of a process: a fresh process each run gets its stream ready as the
#            program does at start and plays one chord 0.75 s after its start (and, apart, as soon as
#            its notes are loaded), another program playing beside it
# The whole run takes about 50 minutes. The loaded machine is one busy process per processor
# this script may use; run it under `taskset -c 2-7` to leave processors 0 and 1 alone.
#
# Nothing of the user's own sound session is touched: each section's server runs in a temporary
# runtime folder with a message bus of its own, and stops when the section ends.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="$root/build/bench"
if [ $# -gt 0 ] && ! [[ "$1" =~ ^(keep|restart|holes|closed|others|picture|attacks|holdups|loadattacks|first|--pulseaudio|--sink-own-latency)$ ]]; then
  build="$1"
  shift
fi

"$root/tools/install-deps.sh" --tests

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target audio_benchmark >&2

echo "Machine: $(nproc) processors for this run, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

unset QT_GSTREAMER_PLAYBIN_AUDIOSINK
# One program per section: a section leaves nothing behind for the next (a sound server restart
# may leave the program's sound output broken for good).
server=()
while [[ "${1:-}" =~ ^(--pulseaudio|--sink-own-latency)$ ]]; do
  server+=("$1")
  shift
done
sections=("$@")
[ ${#sections[@]} -gt 0 ] || sections=(keep restart holes closed others picture attacks holdups loadattacks first)
for section in "${sections[@]}"; do
  QT_QPA_PLATFORM=offscreen "$build/tests/bin/audio_benchmark" "${server[@]}" "$section"
done
