#!/usr/bin/env bash
# Starts the program's start-up probe and the bare Qt baseline alternately, each in a fresh
# HOME with the introduction and reminders off, and prints medians and their ratio.
# Usage: startup_benchmark.sh <startup_program> <startup_baseline> [runs]
set -euo pipefail
program=$1 baseline=$2 runs=${3:-15}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
measure() {
  local home; home=$(mktemp -d)
  mkdir -p "$home/.config/Zarvell"
  printf '[Strumbrella]\nNeverShowItAgain=true\nAutoReminder=false\ncheckupdates=false\n' > "$home/.config/Zarvell/Strumbrella.conf"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$1"
  rm -rf "$home"
}
declare -a ptime pmem btime bmem
for ((i = 0; i < runs; i++)); do
  read -r _ t _ _ m _ < <(measure "$program"); ptime+=("$t"); pmem+=("$m")
  read -r _ t _ _ m _ < <(measure "$baseline"); btime+=("$t"); bmem+=("$m")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
pt=$(median "${ptime[@]}") bt=$(median "${btime[@]}") pm=$(median "${pmem[@]}") bm=$(median "${bmem[@]}")
echo "program:  start to first paint ${pt} s, resident ${pm} kB"
echo "baseline: start to first paint ${bt} s, resident ${bm} kB"
awk -v a="$pt" -v b="$bt" -v c="$pm" -v d="$bm" 'BEGIN {printf "ratio: time %.2fx, memory %.2fx\n", a / b, c / d}'
