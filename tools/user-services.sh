# shellcheck shell=bash
# The user services a desktop session starts, kept as they were across a package installation.
# Sourced by the setup scripts; every function takes the root of the system it looks at ("/" for
# this machine, a folder for a system laid out below it).
#
# Debian's maintainer scripts enable a package's user services for every user when the package is
# installed (links under /etc/systemd/user/). Installing pulseaudio on a desktop that plays through
# PipeWire's pulse service thus enables two sound servers for the next session, which conflict;
# the tests' servers only need the programs, never a session's services.

# Prints what the sessions of every user start: each link under etc/systemd/user/ and each user unit
# that systemd reports as enabled (or linked, aliased, masked), one per line, sorted.
user_services_enabled() {
  local root="$1"
  local folder="${root%/}/etc/systemd/user"
  {
    [ -d "$folder" ] && find "$folder" -type l -printf 'link %P -> %l\n'
    if command -v systemctl >/dev/null; then
      systemctl --root="$root" --global list-unit-files --no-legend --no-pager 2>/dev/null |
        awk '$2 !~ /^(static|disabled|indirect|generated|transient|bad)$/ { print "unit " $1 " " $2 }'
    fi
  } | sort
}

# Removes every link under etc/systemd/user/ that <before> (a list from user_services_enabled) does
# not hold: what an installation enabled for sessions since then. Links that were there before stay,
# so a service enabled earlier stays enabled; running services are left alone. Debian's maintainer
# scripts see a unit whose links are gone as disabled by the administrator and keep it so on
# upgrades. Further arguments go before the removal (sudo).
user_services_disable_new() {
  local root="$1" before="$2"
  shift 2
  local folder="${root%/}/etc/systemd/user"
  local line link
  [ -d "$folder" ] || return 0
  while IFS= read -r line; do
    grep -qxF -- "$line" "$before" && continue
    link="${line#link }"
    link="${link%% -> *}"
    echo "Not enabling for desktop sessions what the packages enabled: $folder/$link"
    "$@" rm -f -- "$folder/$link"
  done < <(find "$folder" -type l -printf 'link %P -> %l\n')
}

# Fails, saying what changed, when what sessions start differs from <before>.
user_services_compare() {
  local root="$1" before="$2"
  local now
  now="$(user_services_enabled "$root")"
  if [ "$now" != "$(cat "$before")" ]; then
    {
      echo "!!! The user services enabled for desktop sessions changed (< before, > now):"
      diff <(cat "$before") <(printf '%s\n' "$now") | grep '^[<>]'
    } >&2
    return 1
  fi
  echo "User services enabled for desktop sessions, unchanged: $(grep -c '^link' "$before") links," \
       "$(grep -c '^unit' "$before") units ($(awk '$1 == "unit" { printf "%s%s", sep, $2; sep = " " }' "$before"))"
}
