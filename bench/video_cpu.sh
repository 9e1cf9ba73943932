#!/usr/bin/env bash
# CPU cost of the station while a timed task plays a video, against bare mpv playing the same
# file, both in one virtual X server. Prints the CPU-seconds of each and their ratio.
# Usage: bench/video_cpu.sh [BUILD_DIR] [SECONDS] [WIDTHxHEIGHT]
set -euo pipefail

build=${1:-build}
seconds=${2:-30}
size=${3:-1280x720}
station=$(realpath "$build/tovplayer")
for tool in ffmpeg mpv xvfb-run iconv; do
  command -v "$tool" >/dev/null || { echo "video_cpu: $tool is missing (apt-get install $tool)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
video="$work/clip.mp4"
ffmpeg -v error -f lavfi -i "testsrc2=size=$size:rate=25" -f lavfi -i "sine=frequency=440" \
  -t "$seconds" -ac 2 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac "$video"

# One task that starts a few seconds after the station has loaded and outlasts the video.
ini() { iconv -f UTF-8 -t GB18030 > "$1"; }
data="$work/data"
mkdir -p "$data"
start=$(date -d "+10 seconds" +%H:%M:%S)
end=$(date -d "+$((seconds + 60)) seconds" +%H:%M:%S)
ini "$data/【SONG】.ini" <<INI
[FileInfo1]
Name=bench
Time=$start
Duration=$end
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
0歌曲名称=$video
INI

# The station runs until the video has ended; bare mpv plays it once. TIMEFORMAT gives user + system.
cat > "$work/measure.sh" <<SH
#!/usr/bin/env bash
TIMEFORMAT='%U %S'
cpu() { { time "\$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.2f", \$1 + \$2 }'; }
station_cpu=\$(cpu timeout -s INT $((seconds + 16)) "$station" --data-dir "$data")
mpv_cpu=\$(cpu mpv --no-config --ao=null --geometry=$size --really-quiet "$video")
echo "station (start-up, then the task playing a ${seconds} s ${size} video): \$station_cpu CPU-s"
echo "bare mpv (the same video, once):                       \$mpv_cpu CPU-s"
awk -v s="\$station_cpu" -v m="\$mpv_cpu" 'BEGIN { printf "ratio station / mpv: %.2f\n", s / m }'
SH
chmod +x "$work/measure.sh"
LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1920x1080x24" "$work/measure.sh"
