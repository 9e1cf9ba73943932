#!/usr/bin/env bash
# The station's CPU and resident memory against references measured in the same run, in one
# virtual X server (software OpenGL): a timed task playing a video against bare mpv (its own
# default output), a timed task playing an MP3 against `mpv --no-video`, and the idle station
# (empty data folder, console shown) against a plain Qt window. The video is also compared with
# mpv using the output and window size the station's player gets. Rounds interleave station and
# reference so that a busy machine slows both alike. CPU counts the same steady window of each
# run; memory is the resident size at its end. The idle rows start once the splash has gone and
# count time on a CPU to the nanosecond, and how often the threads wake.
# Usage: bench/station_vs_mpv.sh [BUILD_DIR] [SECONDS] [ROUNDS]
set -euo pipefail

build=$(realpath "${1:-build}")
seconds=${2:-30}
rounds=${3:-2}
size=1280x720
for tool in ffmpeg mpv xvfb-run iconv; do
  command -v "$tool" >/dev/null || { echo "station_vs_mpv: $tool is missing (apt-get install $tool)" >&2; exit 2; }
done
for program in tovplayer bench/plain_window; do
  [ -x "$build/$program" ] || { echo "station_vs_mpv: $build/$program is missing: build it first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
warmup=14 # the task starts 10 s after the station; a few seconds more for it to settle
length=$((warmup + seconds + 10))
ffmpeg -v error -f lavfi -i "testsrc2=size=$size:rate=25" -f lavfi -i "sine=frequency=440" \
  -t "$length" -ac 2 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac "$work/clip.mp4"
ffmpeg -v error -f lavfi -i "sine=frequency=440:sample_rate=44100" -t "$length" -ac 2 -c:a libmp3lame \
  -b:a 128k "$work/song.mp3"

cat > "$work/measure.sh" <<'SH'
#!/usr/bin/env bash
# Inside the X server. Prints "NAME CPU-SECONDS RSS-MIB" for one run.
set -euo pipefail
work=$1 build=$2 seconds=$3 warmup=$4
tick=$(getconf CLK_TCK)

ini() { iconv -f UTF-8 -t GB18030 > "$1"; }
# A data folder with one daily task that starts 10 s from now and plays ITEM.
task_folder() {
  local data=$1 item=$2
  mkdir -p "$data"
  ini "$data/【SONG】.ini" <<INI
[FileInfo1]
Name=bench
Time=$(date -d "+10 seconds" +%H:%M:%S)
Duration=$(date -d "+$((seconds + warmup + 60)) seconds" +%H:%M:%S)
Type=60
Device=每天
Recurrence=顺序
Remind=开
Index=1
IsSongs=0
SongsCtrlStop=1
INI
  ini "$data/bench.ini" <<INI
[多媒体文件数量]
数量=1
[歌曲]
0歌曲名称=$item
INI
}

cpu_ticks() { awk '{ print $14 + $15 + $16 + $17 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
# Nanoseconds on a CPU and times put to sleep, summed over the threads: finer than ticks for
# a process that is nearly idle, and how often it wakes.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
sleeps() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }

# Starts the command, waits WAIT seconds, then measures SECONDS of it and ends it.
measure() {
  local name=$1 wait=$2; shift 2
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$wait"
  local before ns_before sleeps_before
  before=$(cpu_ticks "$pid"); ns_before=$(run_ns "$pid"); sleeps_before=$(sleeps "$pid")
  sleep "$seconds"
  local after rss ns_after sleeps_after
  after=$(cpu_ticks "$pid"); rss=$(rss_kib "$pid"); ns_after=$(run_ns "$pid"); sleeps_after=$(sleeps "$pid")
  kill -TERM "$pid" 2>/dev/null || true
  for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v a="$after" -v b="$before" -v t="$tick" -v r="$rss" -v s="$seconds" \
    -v na="$ns_after" -v nb="$ns_before" -v wa="$sleeps_after" -v wb="$sleeps_before" \
    'BEGIN { printf "%s %.3f %.1f %.6f %.2f\n", n, (a - b) / t, r / 1024, (na - nb) / 1e9, (wa - wb) / s }'
}

run=$(mktemp -d "$work/run.XXXX")
case $5 in
  video) task_folder "$run/data" "$work/clip.mp4"
         measure station-video "$warmup" "$build/tovplayer" --data-dir "$run/data" ;;
  mpv-video) measure mpv-video 4 mpv --no-config --ao=null --geometry=1280x720 "$work/clip.mp4" ;;
  # The station's own output and window size (mpv picks x11 under Xvfb; the playback window is 1024x768).
  mpv-x11) measure mpv-x11 4 mpv --no-config --ao=null --vo=x11 --geometry=1024x768 "$work/clip.mp4" ;;
  audio) task_folder "$run/data" "$work/song.mp3"
         measure station-audio "$warmup" "$build/tovplayer" --data-dir "$run/data" ;;
  mpv-audio) measure mpv-audio 4 mpv --no-config --no-video --ao=null "$work/song.mp3" ;;
  # The splash shows and ticks for the first 50 s; idle is what follows.
  idle) mkdir -p "$run/data"
        measure station-idle 55 "$build/tovplayer" --data-dir "$run/data" ;;
  qt-idle) measure qt-idle 8 "$build/bench/plain_window" ;;
esac
SH
chmod +x "$work/measure.sh"

results=${BENCH_RESULTS:-$work/results}
for round in $(seq "$rounds"); do
  for what in ${BENCH_ONLY:-video mpv-video mpv-x11 audio mpv-audio idle qt-idle}; do
    LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
      "$work/measure.sh" "$work" "$build" "$seconds" "$warmup" "$what" >> "$results"
  done
  echo "round $round of $rounds done" >&2
done

# Medians over the rounds, then the table.
awk -v seconds="$seconds" -v rounds="$rounds" '
  { cpu[$1] = cpu[$1] " " $2; rss[$1] = rss[$1] " " $3; ran[$1] = ran[$1] " " $4; wakes[$1] = wakes[$1] " " $5 }
  function median(list,    n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  function row(figure, station, reference, refName, unit, goal,    ratio) {
    ratio = "-"
    if (reference > 0) ratio = sprintf("%.2fx", station / reference)
    printf "%-34s %9.2f %-6s %-24s %9.2f %-6s %6s  %s\n", figure, station, unit, refName, reference, unit, ratio, goal
  }
  END {
    printf "median of %d interleaved rounds, %d s steady window each, Xvfb, software OpenGL\n", rounds, seconds
    printf "%-34s %16s %-24s %16s %6s  %s\n", "figure", "station", "reference", "", "ratio", "goal"
    row("video 720p H.264, CPU per " seconds " s", median(cpu["station-video"]), median(cpu["mpv-video"]), "bare mpv", "CPU-s", "<= 1.10x")
    row("  the same, against mpv on that output", median(cpu["station-video"]), median(cpu["mpv-x11"]), "mpv --vo=x11 1024x768", "CPU-s", "(same output and size)")
    vs = median(rss["station-video"]); vm = median(rss["mpv-video"])
    row("video, resident memory", vs, vm, "bare mpv", "MiB", sprintf("<= mpv + 40 MiB (+%.0f MiB)", vs - vm))
    row("audio-only MP3, CPU per " seconds " s", median(cpu["station-audio"]), median(cpu["mpv-audio"]), "mpv --no-video", "CPU-s", "<= 1.10x")
    row("audio-only, resident memory", median(rss["station-audio"]), median(rss["mpv-audio"]), "mpv --no-video", "MiB", "station <= 120 MiB")
    is = median(ran["station-idle"]) / seconds * 100; iq = median(ran["qt-idle"]) / seconds * 100
    printf "%-34s %9.3f %-6s %-24s %9.3f %-6s %6s  %s\n", "idle, console shown, CPU", is, "%", "plain Qt window", iq, "%", "-", "< 0.1 %"
    row("idle, wake-ups of all threads", median(wakes["station-idle"]), median(wakes["qt-idle"]), "plain Qt window", "per s", "-")
    row("idle, resident memory", median(rss["station-idle"]), median(rss["qt-idle"]), "plain Qt window", "MiB", "-")
  }' "$results"
