#!/usr/bin/env bash
# Measures what a listener hears from the sample pool and the metronome through a desktop sound
# server, against one media player per sound: a private PipeWire with its PulseAudio service and a
# null sink is started here, and the sink's monitor is recorded by the benchmark program itself.
#
#   tests/QMMultiMedia/engine/audio_benchmark.sh [build folder] [section ...]
#
# The build folder defaults to build/bench (Release). Sections, all when none is named:
#   keep     chord onset spread, play to sound, idle processor time
#   restart  the sound server stopped and started again while chords and the metronome play
#   holes    holes in a steady tone and moved ticks, on a quiet and on a fully loaded machine
#   closed   the metronome started with the stream closed (ticks off the grid, picture to sound)
#   others   another program's tone while the engine opens and closes its stream
# The whole run takes about twelve minutes. The loaded machine is one busy process per processor
# this script may use; run it under `taskset -c 2-7` to leave processors 0 and 1 alone.
#
# The server and the recording library are installed for this script only (they are no
# dependency of the program or of the tests). Nothing of the user's own sound session is touched:
# the server runs in a temporary runtime folder and stops when the script ends.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="$root/build/bench"
if [ $# -gt 0 ] && ! [[ "$1" =~ ^(keep|restart|holes|closed|others)$ ]]; then
  build="$1"
  shift
fi

# The server, its session manager and the message bus it talks over, its PulseAudio service, the
# client tools and the recording library.
"$root/tools/install-deps.sh" pipewire pipewire-bin wireplumber dbus-daemon pipewire-pulse pulseaudio-utils \
  libpulse-dev

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target audio_benchmark >&2

runtime="$(mktemp -d /tmp/strumbrella-bench-XXXXXX)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
export DISABLE_RTKIT=1
bus_pid=""
stop_all() {
  "$here/sound_server.sh" stop || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap stop_all EXIT

# The session manager needs a session bus; a private one, ended with the server.
{ read -r bus_address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS="$bus_address"
"$here/sound_server.sh" start >/dev/null
echo "Server: $(pactl info | sed -n 's/^Server Name: //p'); default sink: $(pactl get-default-sink)"
echo "Machine: $(nproc) processors for this run, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

unset QT_GSTREAMER_PLAYBIN_AUDIOSINK
# The benchmark stops and starts the server through this script.
export STRUMBRELLA_SOUND_SERVER="$here/sound_server.sh"
# One program per section: a section leaves nothing behind for the next (a sound server restart
# may leave the program's sound output broken for good).
sections=("$@")
[ ${#sections[@]} -gt 0 ] || sections=(keep restart holes closed others)
for section in "${sections[@]}"; do
  QT_QPA_PLATFORM=offscreen "$build/tests/bin/audio_benchmark" strumbrella_bench.monitor "$section"
done
