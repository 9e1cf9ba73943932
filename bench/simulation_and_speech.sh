#!/usr/bin/env bash
# The simulation and speech figures: a busy day and a busy year on simulated time (200 timed
# media tasks and 50 announcements a day), resident memory at every simulated month, the
# bytes the station writes to disk per simulated day, and the speech engine's first-sample
# latency for 13 and 1,300 characters against the espeak-ng command line in the same run.
# Usage: bench/simulation_and_speech.sh [BUILD_DIR] [YEAR_DAYS]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
year_days=${2:-365}
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "simulation_and_speech: $tool is missing" >&2; exit 2; }
done
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target tovplayer busy_folder simulated_year speech_latency >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/busy"
mkdir -p "$folder"
# Twelve songs of 49 s to 2:28, played in turn by the tasks.
for i in $(seq 1 12); do
  sox -n -r 8000 -c 1 "$folder/song$(printf %02d "$i").mp3" synth $((40 + i * 9)) sine $((200 + i * 30)) 2>/dev/null
done
"$build/bench/busy_folder" "$folder"

from="2026-12-14 06:00:00"
day_end="2026-12-15 06:00:00"
year_end=$(date -d "2026-12-14 06:00:00 $year_days days" '+%Y-%m-%d %H:%M:%S')

echo "== busy day: tovplayer --simulate, trace to a pipe"
start=$(date +%s.%N)
lines=$("$build/tovplayer" --simulate "$from" "$day_end" --data-dir "$folder" 2>/dev/null | wc -l)
end=$(date +%s.%N)
printf '  wall time %.2f s, %d trace lines\n' "$(echo "$end - $start" | bc)" "$lines"

echo "== busy year ($year_days days): the same simulation in one process, trace counted"
"$build/bench/simulated_year" "$folder" "$from" "$year_end"

echo "== speech"
"$build/bench/speech_latency"
