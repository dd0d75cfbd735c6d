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

bench_packages=(pipewire pipewire-bin wireplumber pipewire-pulse pulseaudio-utils libpulse-dev)
missing=()
for package in "${bench_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing for the benchmark: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
"$root/tools/install-deps.sh"

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target audio_benchmark

runtime="$(mktemp -d /tmp/strumbrella-bench-XXXXXX)"
chmod 700 "$runtime"
pids=()
stop_server() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$runtime"
}
trap stop_server EXIT

export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER DBUS_SESSION_BUS_ADDRESS
export DISABLE_RTKIT=1
log="$runtime/server.log"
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
