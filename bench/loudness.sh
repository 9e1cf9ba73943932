#!/usr/bin/env bash
# Loudness measuring on one core: the station's meter against ffmpeg's ebur128 filter on the
# same stereo 44.1 kHz MP3 in the same run, and the memory a two-hour file costs.
# Usage: bench/loudness.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_mp3() { # seconds file
  ffmpeg -v error -y -f lavfi -i "anoisesrc=color=pink:sample_rate=44100:amplitude=0.3:duration=$1" \
    -ac 2 -c:a libmp3lame -b:a 192k "$2"
}
make_mp3 600 "$work/ten-minutes.mp3"
make_mp3 7200 "$work/two-hours.mp3"

cpu_of() { # command...: user + system CPU seconds
  /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{ print $1 + $2 }'
}

station=$(taskset -c 0 "$build/bench/loudness_bench" "$work/ten-minutes.mp3")
echo "station: $station"
station_cpu=$(echo "$station" | sed -n 's/.*, \([0-9.]*\) CPU s,.*/\1/p')
ffmpeg_cpu=$(cpu_of taskset -c 0 ffmpeg -v error -nostats -i "$work/ten-minutes.mp3" -af ebur128=peak=true -f null -)
awk -v s="$station_cpu" -v f="$ffmpeg_cpu" 'BEGIN {
  printf "ffmpeg ebur128: %.2f CPU s, %.0fx real time\n", f, 600 / f
  printf "station / ffmpeg CPU: %.2f (below 1: the station is faster)\n", s / f
  if (600 / s < 50) { print "FAIL: below 50x real time"; exit 1 }
}'
echo "two hours: $(taskset -c 0 "$build/bench/loudness_bench" "$work/two-hours.mp3")"
