#!/usr/bin/env bash
# Time from a task table saved at the head office to its use at the shop, over two Syncthing
# instances on 127.0.0.1 (as scripts/test-sync runs them) with the real program at the shop:
# the save, the file's arrival in the shop's folder, and the moment the shop's station names
# the new task as its next one (its status line, in the trace). Prints each run and the medians.
#
#   bench/sync_latency.sh BUILD_DIR [RUNS]      (default 7 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1"); runs=${2:-7}
command -v syncthing >/dev/null || { echo "SKIPPED: syncthing is not installed"; exit 0; }
. scripts/lib/sync_pair.sh

work=$(mktemp -d /tmp/tovaro-sync-bench.XXXXXX)
station_pid=
finish() {
  [ -z "$station_pid" ] || { kill "$station_pid" 2>/dev/null; wait "$station_pid" 2>/dev/null || true; }
  pair_stop
  rm -rf "$work"
}
trap finish EXIT

pair_start "$work" || { echo "the Syncthing instances did not connect" >&2; exit 1; }
mkdir -p "$work/shop/config"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/shop/config" XDG_RUNTIME_DIR="$work/shop" \
  "$build/tovplayer" --data-dir "$shop_folder" --trace >"$work/shop/trace.jsonl" 2>/dev/null &
station_pid=$!
pair_wait 30 test -f "$shop_folder/【PLAYLOG】.txt"
sleep 3

table="【SONG】.ini"
inode() { stat -c %i "$1" 2>/dev/null || echo none; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-4s %10s %10s %10s\n' run "sync s" "station s" "total s"
: >"$work/rows"
for run in $(seq 1 "$runs"); do
  name="新任务$run"
  start=$(date -d '+30 minutes' +%H:%M:%S)
  before=$(inode "$shop_folder/$table")
  saved=$(date +%s.%N)
  printf '[FileInfo1]\nName=%s\nTime=%s\nDuration=23:59:00\nType=50\nDevice=每天\nRecurrence=循环\nRemind=开\nIndex=1\nIsSongs=0\nSongsCtrlStop=1\n' \
    "$name" "$start" | write_table "$office_folder/$table"
  until [ "$(inode "$shop_folder/$table")" != "$before" ]; do sleep 0.01; done
  arrived=$(date +%s.%N)
  wanted="稍后影音 ${start:0:5},$name"
  until grep -qF "$wanted" "$work/shop/trace.jsonl"; do sleep 0.05; done
  used=$(date -d "$(grep -F "$wanted" "$work/shop/trace.jsonl" | head -1 | jq -r .t)" +%s.%N)
  awk -v r="$run" -v s="$saved" -v a="$arrived" -v u="$used" \
    'BEGIN { printf "%-4s %10.2f %10.2f %10.2f\n", r, a - s, u - a, u - s }' | tee -a "$work/rows"
  sleep 2
done
echo "median sync $(awk '{ print $2 }' "$work/rows" | median) s, station $(awk '{ print $3 }' "$work/rows" | median) s," \
     "save to use $(awk '{ print $4 }' "$work/rows" | median) s over $runs runs"
