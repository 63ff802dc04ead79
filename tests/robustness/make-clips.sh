#!/usr/bin/env bash
# Makes the sound and video files from which the robustness tests build
# their bad clips, into FOLDER, and writes FOLDER/ready last. Every file is
# generated (ffmpeg's lavfi sources), nothing downloaded, and the same on
# every run. The tests spoil copies of them; these stay as made.
#
#   opening.avi     0.5 s, 160 x 120, Microsoft Video 1 with 16-bit PCM sound:
#                   a short opening video, so that a start-up costs little
#   blip.wav        0.1 s of 16-bit PCM: a click sound that costs little
#   tone.wav        2 s of 16-bit PCM, 22050 Hz mono: the clip whose header
#                   and data the tests spoil (its length is exact to the sample)
#   adpcm.wav       2 s of Microsoft ADPCM
#   mp3.wav         2 s of MP3 inside a WAV
#   long-20s.wav    20 s of 16-bit PCM
#   long-60s.wav    60 s of 8-bit PCM, 11025 Hz
#
# Usage: make-clips.sh FOLDER
set -euo pipefail

folder=${1:?usage: make-clips.sh FOLDER}
mkdir -p "$folder"
rm -f "$folder/ready"

ff() { ffmpeg -nostdin -hide_banner -v error -y "$@"; }
exact=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1)

# name  seconds  rate  codec options...
sound() {
  local name=$1 seconds=$2 rate=$3
  shift 3
  ff -f lavfi -i "sine=frequency=660:sample_rate=$rate:duration=$seconds" -ac 1 "$@" "${exact[@]}" \
    -f wav "$folder/$name"
}

sound blip.wav 0.1 22050 -c:a pcm_s16le
sound tone.wav 2 22050 -c:a pcm_s16le
sound adpcm.wav 2 22050 -c:a adpcm_ms
sound mp3.wav 2 22050 -c:a libmp3lame -b:a 32k
sound long-20s.wav 20 22050 -c:a pcm_s16le
sound long-60s.wav 60 11025 -c:a pcm_u8
ff -f lavfi -i "testsrc=size=160x120:rate=15:duration=0.5" \
   -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=0.5" \
   -c:v msvideo1 -c:a pcm_s16le -ac 1 -shortest "${exact[@]}" "$folder/opening.avi"

touch "$folder/ready"
