#!/usr/bin/env bash
# Installs the Debian packages that building and running the program needs; with --tests also
# those the tests add; and those named as arguments (what a developer script needs for itself
# only). Does nothing when all are present. No installation leaves a user service enabled for
# desktop sessions that was not enabled before it (see user-services.sh).
#
#   tools/install-deps.sh [--tests] [package...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tools/user-services.sh
source "$here/user-services.sh"

# What the program needs to build and to run.
program_packages=(
  build-essential cmake ninja-build lld pkg-config ccache
  # Qt, and the GStreamer back end with its decoders and sink that the media players play through.
  qtbase5-dev qtmultimedia5-dev libqt5multimedia5-plugins libqt5svg5-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # The sound engine's decoder and sound server client, the recorder's MP3 encoder program.
  libmpg123-dev libpulse-dev lame
  # The generators of the samples and pictures: the MP3 encoder library, GIF writing, and the fonts
  # drawn into pictures (FreeSerif for the clefs).
  libmp3lame-dev libgif-dev fonts-dejavu-core fonts-freefont-ttf
)

# What the tests add: the benchmark library, the checks of written XML, gzip bodies and the
# installed desktop entry; sound servers that the engine's tests start for themselves, the message
# bus PipeWire's session manager needs and the servers' client tool; a private X screen, a window
# manager that frames the program's window and the tools that read where it put it; strace; and
# mold, which links the test programs faster than lld.
test_packages=(
  mold libbenchmark-dev libxml2-utils zlib1g-dev desktop-file-utils appstream
  pipewire pipewire-bin wireplumber dbus-daemon pipewire-pulse pulseaudio pulseaudio-utils
  xvfb openbox x11-utils xdotool strace
)

packages=("${program_packages[@]}")
if [ "${1:-}" = "--tests" ]; then
  packages+=("${test_packages[@]}")
  shift
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
enabled_before="$(mktemp)"
trap 'rm -f "$enabled_before"' EXIT
user_services_enabled / >"$enabled_before"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
status=0
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || status=$?
# Also after a failed installation: the packages configured before it failed enabled theirs.
user_services_disable_new / "$enabled_before" "${sudo_cmd[@]}"
user_services_compare / "$enabled_before"
exit "$status"
