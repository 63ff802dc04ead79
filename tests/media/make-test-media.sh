#!/usr/bin/env bash
# Makes the sound and video files the media tests play, into OUTDIR, and a
# manifest of what each holds (media.txt). The reference counts come from
# ffmpeg's own decoder, not from GStreamer: an independent count of the
# samples and frames that the file holds.
#
# Usage: make-test-media.sh OUTDIR
# Runs again only when this script has changed since the last complete run.
set -euo pipefail

source "$(dirname "$0")/../support/made-once.sh"

# name  rate  channels  duration  codec options...   (a 440 Hz tone, or $TONE Hz)
wave() {
  local name=$1 rate=$2 channels=$3 duration=$4
  shift 4
  ff -f lavfi -i "sine=frequency=${TONE:-440}:sample_rate=$rate:duration=$duration" \
     -ac "$channels" "$@" "${plain[@]}" "$work/$name.WAV"
}

# name  video codec  with sound (yes|no)  [further ffmpeg options...]
avi() {
  local name=$1 codec=$2 sound=$3
  shift 3
  local inputs=(-f lavfi -i "testsrc=size=160x120:rate=15:duration=1")
  local audio=(-an)
  if [[ $sound == yes ]]; then
    inputs+=(-f lavfi -i "sine=frequency=660:sample_rate=22050:duration=1")
    audio=(-c:a pcm_s16le -ac 1)
  fi
  ff "${inputs[@]}" -c:v "$codec" "$@" "${audio[@]}" -shortest "${plain[@]}" "$work/$name.avi"
}

# Little-endian writes into a file: put16 FILE OFFSET VALUE, put32 ...
putle() {
  local file=$1 offset=$2 value=$3 bytes=$4 escaped="" i
  for ((i = 0; i < bytes; i++)); do
    escaped+=$(printf '\\x%02x' $(((value >> (8 * i)) & 255)))
  done
  printf "$escaped" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}
put16() { putle "$1" "$2" "$3" 2; }
put32() { putle "$1" "$2" "$3" 4; }
# The same with the file last, for lie below: put32_at OFFSET VALUE FILE.
put16_at() { put16 "$3" "$1" "$2"; }
put32_at() { put32 "$3" "$1" "$2"; }

# Offset of a chunk's length field: chunk_length_at FILE ID
chunk_length_at() {
  local at
  at=$(grep -boa -m1 "$2" "$1" | head -n1 | cut -d: -f1)
  echo $((at + 4))
}

# Runs a command in the background, at most `parallel` at once.
parallel=$(($(nproc) * 2))
spawn() {
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
  "$@" &
}
finish() { while (($(jobs -rp | wc -l) > 0)); do wait -n; done; }

# Writes FILE's reference counts to FILE.ref: "samples channels rate pictures".
describe() {
  local file=$1 samples=0 channels=0 rate=0 pictures=0 key value
  while IFS== read -r key value; do
    case $key in
      channels) channels=$value ;;
      sample_rate) rate=$value ;;
    esac
  done < <(ffprobe -v error -select_streams a:0 -show_entries stream=channels,sample_rate \
             -of default=noprint_wrappers=1 "$file")
  if ((channels > 0)); then
    local bytes
    bytes=$(ffmpeg -nostdin -v error -i "$file" -map 0:a:0 -f s16le -c:a pcm_s16le - | wc -c)
    samples=$((bytes / 2 / channels))
  fi
  if [[ $file == *.avi ]]; then
    pictures=$(ffprobe -v error -count_frames -select_streams v:0 \
      -show_entries stream=nb_read_frames -of csv=p=0 "$file")
  fi
  echo "$samples $channels $rate $pictures" >"$file.ref"
}

# The sound formats of the time.
spawn wave pcm8_mono_8000      8000 1 0.5 -c:a pcm_u8
spawn wave pcm8_stereo_11025  11025 2 0.5 -c:a pcm_u8
spawn wave pcm8_mono_22050    22050 1 0.5 -c:a pcm_u8
spawn wave pcm8_stereo_44100  44100 2 0.5 -c:a pcm_u8
spawn wave pcm16_mono_11025   11025 1 0.5 -c:a pcm_s16le
spawn wave pcm16_stereo_22050 22050 2 0.5 -c:a pcm_s16le
spawn wave pcm16_mono_44100   44100 1 0.5 -c:a pcm_s16le
spawn wave pcm16_stereo_44100 44100 2 0.5 -c:a pcm_s16le
for kind in ima:adpcm_ima_wav ms:adpcm_ms; do
  label=${kind%%:*} codec=${kind#*:}
  for block in 256:11025 512:22050 1024:44100; do
    size=${block%%:*} rate=${block#*:}
    spawn wave "${label}_mono_$size"   "$rate" 1 0.5 -c:a "$codec" -block_size "$size"
    spawn wave "${label}_stereo_$size" "$rate" 2 0.5 -c:a "$codec" -block_size "$size"
  done
done
spawn wave mp3_mono_22050   22050 1 0.5 -c:a libmp3lame -b:a 32k
spawn wave mp3_stereo_44100 44100 2 0.5 -c:a libmp3lame -b:a 128k
spawn wave mulaw_mono_8000   8000 1 0.5 -c:a pcm_mulaw
spawn wave alaw_mono_8000    8000 1 0.5 -c:a pcm_alaw
spawn wave mulaw_stereo_11025 11025 2 0.5 -c:a pcm_mulaw
spawn wave alaw_stereo_11025 11025 2 0.5 -c:a pcm_alaw
# One second of 16-bit PCM: the clip of the timing tests and the benchmark.
spawn wave second 22050 1 1 -c:a pcm_s16le
# A tone no other test plays, for listening on the sound server's monitor.
TONE=1250 spawn wave tone_1250 22050 1 1 -c:a pcm_s16le

# Microsoft Video 1 in 8 bits with a palette, which ffmpeg cannot write:
# ffmpeg's paletted raw pictures (160x120, 15 frames, each in a chunk of
# its own one after another from the start of "movi"), relabelled as
# "CRAM", with each frame's data replaced by one-colour 4x4 blocks (two
# bytes a block: the palette index, then 0x80) in a pattern that moves on
# by seven colours a frame. The palette stays ffmpeg's, in the header.
msvideo1_8bit() {
  local file="$work/$1.avi" vids strf movi frame block hex blocks
  ff -f lavfi -i "testsrc=size=160x120:rate=15:duration=1" -c:v rawvideo -pix_fmt pal8 \
     "${plain[@]}" "$file"
  vids=$(grep -boa -m1 vids "$file" | head -n1 | cut -d: -f1)
  strf=$(grep -boa -m1 strf "$file" | head -n1 | cut -d: -f1)
  movi=$(grep -boa -m1 movi "$file" | head -n1 | cut -d: -f1)
  printf CRAM | dd of="$file" bs=1 seek=$((vids + 4)) conv=notrunc status=none  # handler
  printf CRAM | dd of="$file" bs=1 seek=$((strf + 8 + 16)) conv=notrunc status=none  # compression
  for ((frame = 0; frame < 15; frame++)); do
    blocks=""
    for ((block = 0; block < 40 * 30; block++)); do
      printf -v hex '\\x%02x\\x80' $(((block % 40 + block / 40 * 3 + frame * 7) % 256))
      blocks+=$hex
    done
    printf "$blocks" |
      dd of="$file" bs=1 seek=$((movi + 4 + frame * (8 + 160 * 120) + 8)) conv=notrunc status=none
  done
}

# The opening video's formats.
spawn msvideo1_8bit msvideo1_8bit_mute
spawn avi cinepak_sound  cinepak  yes
spawn avi msvideo1_sound msvideo1 yes
spawn avi cinepak_mute   cinepak  no
spawn avi msvideo1_mute  msvideo1 no
# The other codecs our own decoder takes that ffmpeg can write, one per
# pixel format they decode to; and raw pictures, which decodebin keeps.
spawn avi zmbv_mute      zmbv      no
spawn avi zmbv8_mute     zmbv      no -pix_fmt pal8
spawn avi huffyuv_mute   huffyuv   no -pix_fmt yuv422p
spawn avi msmpeg4_mute   msmpeg4   no
spawn avi msmpeg4v2_mute msmpeg4v2 no
spawn avi rawdib_mute    rawvideo  no -pix_fmt bgr24
finish

for file in "$work"/*.WAV "$work"/*.avi; do spawn describe "$file"; done
finish
manifest="$work/media.txt"
echo "# name samples channels rate pictures" >"$manifest"
for ref in "$work"/*.ref; do
  name=$(basename "$ref" .ref)
  echo "$name $(cat "$ref")" >>"$manifest"
done

# Headers that disagree with their data. Each is described by the counts of
# the honest file it was made from.
lie() {
  local from=$1 name=$2
  cp "$work/$from.WAV" "$work/$name.WAV"
  shift 2
  "$@" "$work/$name.WAV"
  echo "$name.WAV $(cat "$work/$from.WAV.ref")" >>"$manifest"
}
data_length() { put32 "$2" "$(chunk_length_at "$2" data)" "$1"; }
lie pcm16_mono_11025 lie_rate_low_pcm       put32_at 28 2000
lie pcm16_mono_11025 lie_rate_high_pcm      put32_at 28 400000
lie ima_stereo_512   lie_rate_low_ima       put32_at 28 1000
lie ima_stereo_512   lie_rate_high_ima      put32_at 28 900000
lie ms_mono_256      lie_rate_low_ms        put32_at 28 500
lie pcm8_mono_22050  lie_block_align_pcm    put16_at 32 7
lie pcm16_mono_11025 lie_data_short_pcm     data_length 1000
lie pcm16_mono_11025 lie_data_long_pcm      data_length 5000000
lie pcm16_mono_11025 lie_data_zero_pcm      data_length 0
lie pcm16_mono_11025 lie_data_unbounded_pcm data_length 4294967295
lie ima_stereo_512   lie_data_short_ima     data_length 1024
lie mp3_mono_22050   lie_data_short_mp3     data_length 300
lie mulaw_mono_8000  lie_data_short_mulaw   data_length 100

# Files that no device can play, or play only in part.
: >"$work/empty.WAV"
(yes "this is no sound file" || true) | head -c 4000 >"$work/garbage.WAV"
head -c 30 "$work/pcm16_mono_11025.WAV" >"$work/cut_header.WAV"
head -c 36 "$work/pcm16_mono_11025.WAV" >"$work/no_data.WAV"
cp "$work/pcm16_mono_11025.WAV" "$work/unknown_codec.WAV"
put16 "$work/unknown_codec.WAV" 20 $((0x1234))
head -c 100 "$work/cinepak_sound.avi" >"$work/cut_header.avi"
{ head -c 12 "$work/cinepak_sound.avi"; (yes "this is no video" || true) | head -c 20000; } >"$work/garbage.avi"
size=$(stat -c %s "$work/cinepak_sound.avi")
head -c $((size / 2)) "$work/cinepak_sound.avi" >"$work/cut_half.avi"
# Random bytes over seven stretches of a video's frames (the header stays
# whole): damage FROM NAME. The same bytes on every run.
damage() {
  local file="$work/$2.avi" movi size patch i offset bytes hex
  cp "$work/$1.avi" "$file"
  movi=$(grep -boa -m1 movi "$file" | head -n1 | cut -d: -f1)
  size=$(stat -c %s "$file")
  RANDOM=1995
  for patch in 1 2 3 4 5 6 7; do
    offset=$((movi + 16 + (size - movi) * patch / 9)) bytes=""
    for ((i = 0; i < 200; i++)); do
      printf -v hex '\\x%02x' $((RANDOM % 256))
      bytes+=$hex
    done
    printf "$bytes" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
  done
}
for codec in cinepak msvideo1 msvideo1_8bit zmbv huffyuv msmpeg4; do damage "${codec}_mute" "damaged_$codec"; done
# The same test card under names of their own: the tests that find a video's
# window by its title run side by side and must not see each other's.
cp "$work/msvideo1_mute.avi" "$work/first_frame.avi"
cp "$work/msvideo1_mute.avi" "$work/scaled.avi"
# Greetings in each of the disc's sound formats that cannot be played: cut
# inside the header, and (MPEG sound) a whole header over data that is no
# sound at all.
for from in pcm8_mono_22050 pcm16_mono_11025 ima_mono_512 ms_mono_512 mp3_mono_22050; do
  head -c 30 "$work/$from.WAV" >"$work/cut_$from.WAV"
done
damage_data() {
  local file="$work/$2.WAV" data size
  cp "$work/$1.WAV" "$file"
  data=$(grep -boa -m1 data "$file" | head -n1 | cut -d: -f1)
  size=$(stat -c %s "$file")
  (yes "this is no sound" || true) | head -c $((size - data - 8)) |
    dd of="$file" bs=4096 seek=$((data + 8)) oflag=seek_bytes conv=notrunc status=none
}
damage_data mp3_mono_22050 damaged_mp3_mono_22050
# Cut inside its data: the samples before the cut are all there is to play.
head -c $((44 + 2000)) "$work/pcm16_mono_11025.WAV" >"$work/cut_data.WAV"
echo "cut_data.WAV 1000 1 11025 0" >>"$manifest"

rm -f "$work"/*.ref
made_once_finish
