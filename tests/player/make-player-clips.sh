#!/usr/bin/env bash
# Makes the clips the player's tests play, into OUTDIR: a short moving test
# picture (and a tone) in each codec of the era that ffmpeg encodes, and
# the damaged files of the bad-input table, made from them.
#
# Usage: make-player-clips.sh OUTDIR
# Runs again only when this script has changed since the last complete run.
set -euo pipefail

source "$(dirname "$0")/../support/made-once.sh"

# name  video codec options (or "none")  sound codec options (or "none")
clip() {
  local name=$1 video=$2 sound=$3
  local inputs=() maps=()
  if [[ $video != none ]]; then
    inputs+=(-f lavfi -i "testsrc=size=176x144:rate=15:duration=${DURATION:-2}")
    maps+=(-map "$(( ${#inputs[@]} / 4 - 1 )):v")
  fi
  if [[ $sound != none ]]; then
    inputs+=(-f lavfi -i "sine=frequency=440:sample_rate=22050:duration=${DURATION:-2}")
    maps+=(-map "$(( ${#inputs[@]} / 4 - 1 )):a")
  fi
  local codecs=()
  [[ $video != none ]] && read -ra v <<<"$video" && codecs+=(-c:v "${v[@]}")
  [[ $sound != none ]] && read -ra a <<<"$sound" && codecs+=(-c:a "${a[@]}" -ac 1)
  ff "${inputs[@]}" "${maps[@]}" "${codecs[@]}" "${plain[@]}" "$work/$name"
}

clip cinepak.mov   "cinepak"                    "adpcm_ima_qt"
clip svq1.mov      "svq1 -pix_fmt yuv410p"      "pcm_mulaw"
# ffmpeg 5.1's RPZA encoder breaks its heap on some sizes (160 x 120, 160 x 128);
# 176 x 144 (QCIF) is not one of them.
clip rpza.mov      "rpza"                       "pcm_alaw"
clip qtrle.mov     "qtrle"                      "pcm_s16be"
clip smc.mov       "smc -pix_fmt pal8"          "none"
clip raw.mov       "rawvideo -pix_fmt rgb24"    "pcm_s16be"
clip mjpeg.mov     "mjpeg -q:v 5"               "adpcm_ima_qt"
clip cinepak.avi   "cinepak"                    "pcm_u8"
clip msvideo1.avi  "msvideo1"                   "pcm_s16le"
clip mpeg1.mpg     "mpeg1video -r 25 -b:v 400k"     "mp2"
clip tone.wav      "none"                       "pcm_s16le"
# Ten seconds, for seeking by the keys.
DURATION=10 clip long.mov "cinepak"             "adpcm_ima_qt"

# IMA4 packets as the QuickTime file holds them, and ffmpeg's decoding of
# them, for the player's own IMA4 decoder.
for channels in 1 2; do
  ff -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=1" -ac $channels -c:a adpcm_ima_qt "$work/ima4.$channels.mov"
  ff -i "$work/ima4.$channels.mov" -map 0:a -c copy -f data "$work/ima4.$channels.packets"
  ff -i "$work/ima4.$channels.mov" -c:a pcm_s16le -f s16le "$work/ima4.$channels.s16le"
done

# The bad-input table's files, each made from a good clip.
printf 'These are the notes of a disc, not a video.\n' >"$work/notes.mov"
python3 - "$work" <<'PY'
import struct, sys, os
work = sys.argv[1]
def read(name): return bytearray(open(os.path.join(work, name), 'rb').read())
def write(name, data): open(os.path.join(work, name), 'wb').write(data)
movie = read('cinepak.mov')
write('cut.mov', movie[:len(movie) // 2])
write('no-moov.mov', movie[:movie.find(b'moov') - 4])
raw = read('raw.mov')
entry = raw.find(b'raw ', raw.find(b'stsd'))
unknown = bytearray(raw); unknown[entry:entry + 4] = b'zzzz'; write('unknown-codec.mov', unknown)
for name, (w, h) in {'size-0x0.mov': (0, 0), 'size-65535.mov': (65535, 65535)}.items():
    sized = bytearray(raw)
    # A video sample entry's width and height lie 28 bytes after its type;
    # the track header's at its end, as 16.16 fixed point.
    sized[entry + 28:entry + 32] = struct.pack('>HH', w, h)
    track = sized.find(b'tkhd') + 4 + 4 * 6 + 8 + 8 + 36
    sized[track:track + 8] = struct.pack('>II', w << 16, h << 16)
    write(name, sized)
days = bytearray(raw)
for atom in (b'mvhd', b'mdhd'):
    at = days.find(atom)
    while at >= 0:
        days[at + 16:at + 24] = struct.pack('>II', 1, 3 * 86400)  # timescale 1, three days
        at = days.find(atom, at + 4)
write('three-days.mov', days)
# Not damaged: a copy of a disc may pad a file to its sectors, or a writer
# leave bytes after the last atom.
write('padded.mov', movie + bytes(2048) + b'\xff' * 1000)
# Not damaged either: a WAVE file whose RIFF size claims more than it holds,
# as many of the era's do.
wave = read('tone.wav'); wave[4:8] = struct.pack('<I', len(wave) + 5000); write('lying-size.wav', wave)
avi = read('cinepak.avi')
write('cut.avi', avi[:len(avi) // 3])
PY

made_once_finish
