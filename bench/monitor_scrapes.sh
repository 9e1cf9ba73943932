#!/usr/bin/env bash
# The real station under Prometheus-like load: tovplayer with its metrics endpoint on, on a
# virtual display, scraped once a second and then 100 times a second. Prints the station's CPU
# time per scrape and the oldest clock tick the answers showed (1 s plus the tick's lateness).
# Usage: bench/monitor_scrapes.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(realpath "$1"); seconds=${2:-20}
folder=$(mktemp -d)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '[monitor]\r\nenabled=1\r\nport=%s\r\n' "$port" | iconv -f UTF-8 -t GB18030 > "$folder/【CONTROL】.ini"
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tovplayer" --data-dir "$folder" >/dev/null 2>&1 &
runner=$!
pid=
# Ending the station lets xvfb-run stop its X server.
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait $runner 2>/dev/null; rm -rf "$folder"' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/metrics" >/dev/null && break
  sleep 0.5
done
sleep 3
pid=$(pgrep -n -f -- "tovplayer --data-dir $folder")
ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{print ($14 + $15) * 1000 / t}' "/proc/$pid/stat"; }

declare -A cpu answers
for rate in 1 100; do
  before=$(cpu_ms)
  read -r answered failed p50 p99 oldest < <("$build/bench/monitor_bench" --scrape "$port" "$rate" "$seconds")
  after=$(cpu_ms)
  cpu[$rate]=$(awk -v b="$before" -v e="$after" 'BEGIN { print e - b }'); answers[$rate]=$answered
  printf 'tovplayer, %3d scrapes/s: %5d answered, %d failed, answer p50 %s ms p99 %s ms, oldest tick %s s, station CPU %s ms in %s s\n' \
    "$rate" "$answered" "$failed" "$p50" "$p99" "$oldest" "${cpu[$rate]}" "$seconds"
done
awk -v a="${cpu[1]}" -v b="${cpu[100]}" -v m="${answers[1]}" -v n="${answers[100]}" \
  'BEGIN { printf "tovplayer CPU per added scrape: %.0f us\n", (b - a) * 1000 / (n - m) }'
