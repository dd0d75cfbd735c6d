#!/usr/bin/env bash
# Measures the sample pool and timed sounds through a desktop sound server, against one media
# player per sound: a private PipeWire with its PulseAudio service and a null sink is started
# here, and the sink's monitor is recorded by the benchmark program itself.
#
#   tests/QMMultiMedia/engine/audio_benchmark.sh [build folder]   (default: build/bench, Release)
#
# The server and the recording library are installed for this script only (they are no
# dependency of the program or of the tests). Nothing of the user's own sound session is touched:
# the server runs in a temporary runtime folder and stops when the script ends.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
build="${1:-$root/build/bench}"

# The server, its session manager and the message bus it talks over, its PulseAudio service, the
# client tools and the recording library.
"$root/tools/install-deps.sh" pipewire pipewire-bin wireplumber dbus-daemon pipewire-pulse pulseaudio-utils \
  libpulse-dev

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target audio_benchmark

runtime="$(mktemp -d /tmp/strumbrella-bench-XXXXXX)"
chmod 700 "$runtime"
pids=()
stop_server() {
  [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap stop_server EXIT

export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
export DISABLE_RTKIT=1
log="$runtime/server.log"
# The session manager needs a session bus; a private one, ended with the server.
{ read -r bus_address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS="$bus_address"
pids+=("$bus_pid")
pipewire >>"$log" 2>&1 &
pids+=($!)
sleep 0.5
wireplumber >>"$log" 2>&1 &
pids+=($!)
pipewire-pulse >>"$log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "The sound server did not start:" >&2
  cat "$log" >&2
  exit 1
fi

sink=strumbrella_bench
pactl load-module module-null-sink sink_name="$sink" sink_properties=device.description=Benchmark >/dev/null
pactl set-default-sink "$sink"
echo "Server: $(pactl info | sed -n 's/^Server Name: //p'); default sink: $(pactl get-default-sink)"
echo "Machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

unset QT_GSTREAMER_PLAYBIN_AUDIOSINK
QT_QPA_PLATFORM=offscreen "$build/tests/bin/audio_benchmark" "$sink.monitor"
