#!/usr/bin/env bash
# Generates the sample catalogue's media with ffmpeg into OUT_DIR:
#   hls/ts         24 × 2 s MPEG-TS segments (320x180)
#   hls/aes        12 × 2 s AES-128 encrypted TS, key "enc.key", explicit IV
#   hls/aes-seq    12 × 2 s AES-128 encrypted TS, key "k/enc.key", no IV (media sequence from 5)
#   hls/fmp4       12 × 2 s fMP4 with an init section (#EXT-X-MAP)
#   hls/ts/loose.m3u8  a comment before #EXTM3U, the first 12 TS segments, every third
#                  without its own #EXTINF
#   hls/single-ts  12 × 2 s TS in one file "index.ts", segments as byte ranges; beside
#                  ffmpeg's index.m3u8, tag-first.m3u8 puts each range before its #EXTINF
#                  and leaves out every offset but the first
#   hls/single-fmp4  12 × 2 s fMP4 in one file "index.m4s", the init section a range too
#   hls/audio      master.m3u8 whose variant (video/) names an audio group with its own
#                  rendition (audio/), 10 s
#   hls/master     master.m3u8 with three variants v0, v1, v2 (10 s each)
#   hls/vertical1…3  10 × 2 s vertical 180x320 clips for short dramas
#   hls/tracks, hls/tracks-vertical  master.m3u8 with a video-only variant (video/), two audio
#                  renditions "Tiếng Việt" (vi/, default, 440 Hz) and "Gốc" (orig/, 660 Hz) and a
#                  WebVTT subtitle rendition "Tiếng Việt" (sub/), 10 s
#   ads            preroll.mp4 (20 s), hls/index.m3u8 (15 s), short.mp4 (vertical, 15 s)
# The result is cached by the hash of this script, so a rebuild costs a copy.
#
# Usage: make-media.sh OUT_DIR [STAMP_FILE]
set -euo pipefail

out=${1:?usage: make-media.sh OUT_DIR [STAMP_FILE]}
stamp=${2:-}
script_hash=$(sha256sum "$0" | cut -c1-16)
cache_root=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/tavelo/sample-media
cache="$cache_root/$script_hash"

finish() {
  rm -rf "$out"
  mkdir -p "$(dirname "$out")"
  cp -a "$cache" "$out"
  rm -f "$out/.complete"
  if [[ -n $stamp ]]; then echo "$script_hash" > "$stamp"; fi
}

if [[ -f $cache/.complete ]]; then
  finish
  exit 0
fi

# Without a writable cache folder, keep the cache beside the build output.
if ! mkdir -p "$cache_root" 2>/dev/null || [[ ! -w $cache_root ]]; then
  cache_root="$(dirname "$out")/.media-cache"
  cache="$cache_root/$script_hash"
  mkdir -p "$cache_root"
fi
work=$(mktemp -d "$cache_root/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
# label TEXT → a drawtext filter with the label and the running time, or nothing without the font.
label() {
  if [[ -f $font ]]; then
    printf ",drawtext=fontfile=%s:text='%s':x=8:y=8:fontsize=14:fontcolor=white:box=1:boxcolor=black@0.5" "$font" "$1"
    printf ",drawtext=fontfile=%s:text='%%{pts\\\\:hms}':x=8:y=h-24:fontsize=12:fontcolor=white:box=1:boxcolor=black@0.5" "$font"
  fi
}

# encode SECONDS SIZE HUE TEXT VIDEO_KBPS OUTPUT_ARGS...
encode() {
  local seconds=$1 size=$2 hue=$3 text=$4 kbps=$5
  shift 5
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=$size:rate=24,hue=h=$hue$(label "$text")" \
    -f lavfi -i "sine=frequency=440:sample_rate=44100" \
    -t "$seconds" -map 0:v -map 1:a \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 48 -keyint_min 48 -sc_threshold 0 \
    -b:v "${kbps}k" -maxrate "$((kbps * 2))k" -bufsize "$((kbps * 2))k" \
    -c:a aac -b:a 48k -ac 1 "$@"
}

# hls SECONDS SIZE HUE TEXT KBPS DIR [extra hls args...]
hls() {
  local seconds=$1 size=$2 hue=$3 text=$4 kbps=$5 dir=$6
  shift 6
  mkdir -p "$work/$dir"
  encode "$seconds" "$size" "$hue" "$text" "$kbps" \
    -f hls -hls_time 2 -hls_playlist_type vod -hls_flags independent_segments "$@" "$work/$dir/index.m3u8"
}

hls 48 320x180 0 "TS" 160 hls/ts -hls_segment_filename "$work/hls/ts/seg_%03d.ts"

# A fixed key: the content is the same on every machine.
mkdir -p "$work/hls/aes"
printf '%b' '\x54\x61\x76\x65\x6c\x6f\x2d\x73\x61\x6d\x70\x6c\x65\x2d\x6b\x31' > "$work/hls/aes/enc.key"
printf 'enc.key\n%s\n' "$work/hls/aes/enc.key" > "$work/keyinfo"
hls 24 320x180 90 "AES-128" 160 hls/aes -hls_key_info_file "$work/keyinfo" \
  -hls_segment_filename "$work/hls/aes/seg_%03d.ts"

# AES-128 without an IV attribute: each segment's IV is its media sequence number, which
# starts at 5 here, and the key sits in a folder of its own.
mkdir -p "$work/hls/aes-seq/k"
cp "$work/hls/aes/enc.key" "$work/hls/aes-seq/k/enc.key"
key_hex=$(od -An -tx1 "$work/hls/aes/enc.key" | tr -d ' \n')
{
  printf '#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:5\n#EXT-X-PLAYLIST-TYPE:VOD\n'
  printf '#EXT-X-KEY:METHOD=AES-128,URI="k/enc.key"\n'
  for i in $(seq 0 11); do
    seq_no=$((i + 5))
    openssl enc -aes-128-cbc -K "$key_hex" -iv "$(printf '%032x' "$seq_no")" \
      -in "$work/hls/ts/$(printf 'seg_%03d.ts' "$i")" -out "$work/hls/aes-seq/$(printf 'seg_%03d.ts' "$i")"
    printf '#EXTINF:2.000000,\n%s\n' "$(printf 'seg_%03d.ts' "$i")"
  done
  printf '#EXT-X-ENDLIST\n'
} > "$work/hls/aes-seq/index.m3u8"

# As some other packagers write it: a comment line first, durations missing here and there.
awk 'BEGIN { print "# Written by a live encoder sink" }
     /^#EXTINF/ { duration = $0; next }
     /^seg_/ { if (n >= 12) next; if (n % 3 != 1) print duration; print; n++; next }
     /^#/ { print }' "$work/hls/ts/index.m3u8" > "$work/hls/ts/loose.m3u8"

hls 24 320x180 120 "Single TS" 160 hls/single-ts -hls_flags independent_segments+single_file
awk '/^#EXTINF/ { duration = $0; next }
     /^#EXT-X-BYTERANGE:/ { range = $0; if (n++) sub(/@[0-9]+$/, "", range); print range; print duration; next }
     { print }' "$work/hls/single-ts/index.m3u8" > "$work/hls/single-ts/tag-first.m3u8"
hls 24 320x180 210 "Single fMP4" 160 hls/single-fmp4 -hls_flags independent_segments+single_file \
  -hls_segment_type fmp4

mkdir -p "$work/hls/audio"
encode 10 320x180 60 "Audio rendition" 160 -f hls -hls_time 2 -hls_playlist_type vod \
  -hls_flags independent_segments -master_pl_name master.m3u8 \
  -var_stream_map "v:0,agroup:sound,name:video a:0,agroup:sound,default:yes,language:vi,name:audio" \
  -hls_segment_filename "$work/hls/audio/%v/seg_%03d.ts" "$work/hls/audio/%v/index.m3u8"

hls 24 320x180 180 "fMP4" 160 hls/fmp4 -hls_segment_type fmp4 -hls_fmp4_init_filename init.mp4 \
  -hls_segment_filename "$work/hls/fmp4/seg_%03d.m4s"

hls 10 320x180 240 "180p" 150 hls/master/v0 -hls_segment_filename "$work/hls/master/v0/seg_%03d.ts"
hls 10 426x240 240 "240p" 300 hls/master/v1 -hls_segment_filename "$work/hls/master/v1/seg_%03d.ts"
hls 10 640x360 240 "360p" 600 hls/master/v2 -hls_segment_filename "$work/hls/master/v2/seg_%03d.ts"
# v2 has the highest BANDWIDTH, but its line names AVERAGE-BANDWIDTH first: a reader that takes
# the first "BANDWIDTH=" of the line sees 700000 there and picks v1 (900000).
cat > "$work/hls/master/master.m3u8" <<'M3U8'
#EXTM3U
#EXT-X-VERSION:3
#EXT-X-INDEPENDENT-SEGMENTS
#EXT-X-STREAM-INF:BANDWIDTH=300000,AVERAGE-BANDWIDTH=220000,RESOLUTION=320x180
v0/index.m3u8
#EXT-X-STREAM-INF:BANDWIDTH=900000,AVERAGE-BANDWIDTH=500000,RESOLUTION=426x240
v1/index.m3u8
#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=700000,BANDWIDTH=1400000,RESOLUTION=640x360
v2/index.m3u8
M3U8

hls 20 180x320 30 "Short 1" 120 hls/vertical1 -hls_segment_filename "$work/hls/vertical1/seg_%03d.ts"
hls 20 180x320 150 "Short 2" 120 hls/vertical2 -hls_segment_filename "$work/hls/vertical2/seg_%03d.ts"
hls 20 180x320 270 "Short 3" 120 hls/vertical3 -hls_segment_filename "$work/hls/vertical3/seg_%03d.ts"

# tracks DIR SIZE HUE TEXT: a master playlist with alternative audio and subtitle renditions.
tracks() {
  local dir=$work/$1 size=$2 hue=$3 text=$4
  local args=(-nostdin -hide_banner -loglevel error -y)
  local pl=(-f hls -hls_time 2 -hls_playlist_type vod -hls_flags independent_segments)
  mkdir -p "$dir/video" "$dir/vi" "$dir/orig" "$dir/sub"
  ffmpeg "${args[@]}" -f lavfi -i "testsrc2=size=$size:rate=24,hue=h=$hue$(label "$text")" -t 10 \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 48 -keyint_min 48 -sc_threshold 0 -b:v 150k \
    "${pl[@]}" -hls_segment_filename "$dir/video/seg_%03d.ts" "$dir/video/index.m3u8"
  local name freq
  for name in vi:440 orig:660; do
    freq=${name#*:}
    name=${name%%:*}
    ffmpeg "${args[@]}" -f lavfi -i "sine=frequency=$freq:sample_rate=44100" -t 10 -c:a aac -b:a 48k -ac 1 \
      "${pl[@]}" -hls_segment_filename "$dir/$name/seg_%03d.ts" "$dir/$name/index.m3u8"
  done
  printf 'WEBVTT\n\n00:00:00.500 --> 00:00:04.000\nXin chào, đây là phụ đề\n\n00:00:04.500 --> 00:00:09.500\nCâu thứ hai của phụ đề\n' \
    > "$dir/sub/sub_000.vtt"
  printf '#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:10.000,\nsub_000.vtt\n#EXT-X-ENDLIST\n' \
    > "$dir/sub/index.m3u8"
  cat > "$dir/master.m3u8" <<M3U8
#EXTM3U
#EXT-X-VERSION:3
#EXT-X-INDEPENDENT-SEGMENTS
#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID="aud",NAME="Tiếng Việt",LANGUAGE="vi",DEFAULT=YES,AUTOSELECT=YES,URI="vi/index.m3u8"
#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID="aud",NAME="Gốc",LANGUAGE="en",DEFAULT=NO,AUTOSELECT=YES,URI="orig/index.m3u8"
#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID="sub",NAME="Tiếng Việt",LANGUAGE="vi",DEFAULT=NO,AUTOSELECT=YES,URI="sub/index.m3u8"
#EXT-X-STREAM-INF:BANDWIDTH=250000,RESOLUTION=$size,CODECS="avc1.64000d,mp4a.40.2",AUDIO="aud",SUBTITLES="sub"
video/index.m3u8
M3U8
}
tracks hls/tracks 320x180 20 "Tracks"
tracks hls/tracks-vertical 180x320 100 "Short tracks"

mkdir -p "$work/ads"
encode 20 320x180 300 "Quang cao" 160 -movflags +faststart "$work/ads/preroll.mp4"
hls 15 320x180 330 "Quang cao HLS" 160 ads/hls -hls_segment_filename "$work/ads/hls/seg_%03d.ts"
encode 15 180x320 60 "Quang cao" 120 -movflags +faststart "$work/ads/short.mp4"
rm -f "$work/keyinfo"

touch "$work/.complete"
# Another build may have finished the same version meanwhile: then its copy serves.
if [[ -f $cache/.complete ]]; then
  rm -rf "$work"
else
  rm -rf "$cache"
  mv -T "$work" "$cache"
fi
trap - EXIT
# Older versions of the media are of no further use.
find "$cache_root" -mindepth 1 -maxdepth 1 -type d ! -name "$script_hash" ! -name '.*' -exec rm -rf {} +
finish
