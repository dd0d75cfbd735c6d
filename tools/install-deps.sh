#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and those named as arguments (what a
# developer script needs for itself only); does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build lld pkg-config
  qtbase5-dev qtmultimedia5-dev libqt5multimedia5-plugins libqt5svg5-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libmp3lame-dev lame libmpg123-dev libpulse-dev libgif-dev
  fonts-dejavu-core fonts-freefont-ttf
  libbenchmark-dev libxml2-utils zlib1g-dev
  # Sound servers that the engine's tests start for themselves, the message bus PipeWire's session
  # manager needs, and the servers' client tool.
  pipewire pipewire-bin wireplumber dbus-daemon pipewire-pulse pulseaudio pulseaudio-utils
  ccache
  desktop-file-utils appstream xvfb xdotool strace
  # A window manager that frames the program's window, and the tools that read where it put it.
  openbox x11-utils
  "$@"
)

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
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
