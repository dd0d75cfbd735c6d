#!/usr/bin/env bash
# Starts and stops the audio benchmark's private sound server: PipeWire, its session manager and
# its PulseAudio service, with a null sink as the default output. Everything lives in
# $XDG_RUNTIME_DIR (a temporary folder made by audio_benchmark.sh); the process ids are kept there,
# so the benchmark program can stop the server and start it again in the middle of a run.
#
#   sound_server.sh start | stop
set -euo pipefail
: "${XDG_RUNTIME_DIR:?the server runs in a private runtime folder}"
pids_file="$XDG_RUNTIME_DIR/server.pids"
log="$XDG_RUNTIME_DIR/server.log"
sink=strumbrella_bench

# A server that is just starting may leave a client waiting.
ask() {
  timeout 3 pactl "$@"
}

start() {
  pipewire >>"$log" 2>&1 &
  echo $! >>"$pids_file"
  for _ in $(seq 1 50); do
    [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
    sleep 0.02
  done
  wireplumber >>"$log" 2>&1 &
  echo $! >>"$pids_file"
  pipewire-pulse >>"$log" 2>&1 &
  local pulse=$!
  echo $pulse >>"$pids_file"
  # A busy machine may take a while; a PulseAudio service that gave up is started once more.
  local until=$((SECONDS + 30))
  while ((SECONDS < until)); do
    ask info >/dev/null 2>&1 && break
    if ! kill -0 $pulse 2>/dev/null; then
      pipewire-pulse >>"$log" 2>&1 &
      pulse=$!
      echo $pulse >>"$pids_file"
    fi
    sleep 0.05
  done
  if ! ask info >/dev/null 2>&1; then
    echo "The sound server did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  ask load-module module-null-sink sink_name="$sink" sink_properties=device.description=Benchmark >/dev/null
  # The session manager may not know the sink yet; the only sink is the default one anyway.
  for _ in $(seq 1 10); do
    ask set-default-sink "$sink" 2>/dev/null && [ "$(ask get-default-sink)" = "$sink" ] && break
    sleep 0.05
  done
  # When the sink was there, on the clock of /proc/uptime (the benchmark's own clock may be held
  # up by a busy event loop).
  echo "ready $(cut -d' ' -f1 /proc/uptime)"
}

any_alive() {
  local pid
  for pid in "$@"; do
    kill -0 "$pid" 2>/dev/null && return 0
  done
  return 1
}

# Each process by its id: asked to end, then killed if it is still there after two seconds.
stop() {
  [ -f "$pids_file" ] || return 0
  local pids
  mapfile -t pids <"$pids_file"
  rm -f "$pids_file"
  [ ${#pids[@]} -gt 0 ] || return 0
  kill "${pids[@]}" 2>/dev/null || true
  for _ in $(seq 1 40); do
    any_alive "${pids[@]}" || return 0
    sleep 0.05
  done
  kill -9 "${pids[@]}" 2>/dev/null || true
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
