#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real game window under a private Xvfb and reports, per run and as medians: the time
# from process start to the first mapped window and to its first paint, the processor time
# while the table is left alone (REST_FROM to REST_TO seconds after start, automatic hints
# included), the threads and the peak resident memory. When the desktop's own solitaire
# (PEER, default /usr/games/sol) is installed it runs in turns with the game, measured alike.
# Each run starts with fresh player data.
#
# Usage: bench/window/measure-window.sh [build folder, default build/bench] [runs, default 3]
# Environment: REST_FROM, REST_TO (default 5 and 35), GAME_ARGS (e.g. "--renderer accelerated"),
# PEER (another program to compare with; empty for none).
set -euo pipefail

build=${1:-build/bench}
runs=${2:-3}
probe=$build/bench/window/window_probe
game=$build/src/app/solitaire
peer=${PEER-/usr/games/sol}
rest_from=${REST_FROM:-5}
rest_to=${REST_TO:-35}
read -r -a game_args <<<"${GAME_ARGS:-}"

for tool in "$probe" "$game"; do
  [ -x "$tool" ] || { echo "missing $tool: build with make bench first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }

scratch=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# A black root, so the probe can tell a painted window from an empty one; the server picks a
# free display number and writes it once it accepts connections.
Xvfb -displayfd 3 -br -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start:" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$scratch/display")

have_peer=false
[ -n "$peer" ] && [ -x "$peer" ] && have_peer=true
$have_peer || echo "(no $peer installed: the game alone)"

measure() {  # label, then the command
  local label=$1
  shift
  "$probe" --label "$label" --rest-from "$rest_from" --rest-to "$rest_to" -- "$@" 2>>"$scratch/programs.log" |
    tee -a "$scratch/results"
}

for ((run = 1; run <= runs; run++)); do
  measure game "$game" --data-dir "$(mktemp -d -p "$scratch")" "${game_args[@]}"
  if $have_peer; then
    home=$(mktemp -d -p "$scratch")
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
      measure peer "$peer"
  fi
done

echo "medians of $runs runs (rest: ${rest_from}-${rest_to} s after start)"
awk '
  { label = $1; labels[label] = 1
    for (i = 2; i <= NF; i++) { split($i, kv, "="); names[i] = kv[1]; values[label, kv[1], ++count[label, kv[1]]] = kv[2] } }
  END {
    for (label in labels) {
      line = label
      for (i = 2; i in names; i++) {
        n = count[label, names[i]]
        for (a = 1; a <= n; a++) sorted[a] = values[label, names[i], a] + 0
        for (a = 1; a <= n; a++) for (b = a + 1; b <= n; b++) if (sorted[b] < sorted[a]) { t = sorted[a]; sorted[a] = sorted[b]; sorted[b] = t }
        median = n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
        line = line sprintf(" %s=%g", names[i], median)
      }
      print line
    }
  }' "$scratch/results" | sort
