# Sourced by the scripts that make the media tests' files (OUTDIR, the
# script's first argument): it ends the script at once when OUTDIR holds a
# complete run of this very script, else it gives the script a fresh folder
# to make them in ($work, removed on exit) and ffmpeg as `ff` with the
# options that make a file the same on every run (`plain`).
# made_once_finish puts $work in OUTDIR's place and marks it complete.
out=${1:?usage: $(basename "$0") OUTDIR}
stamp="$out/.complete"
self_sum=$(sha1sum "$0" | cut -d' ' -f1)
if [[ -f "$stamp" && "$(cat "$stamp")" == "$self_sum" ]]; then
  exit 0
fi
work=$(mktemp -d "${out%/}.making.XXXXXX")
trap 'rm -rf "$work"' EXIT

ff() { ffmpeg -nostdin -v error -y "$@"; }
plain=(-fflags +bitexact -map_metadata -1)

made_once_finish() {
  echo "$self_sum" >"$work/.complete"
  rm -rf "$out"
  mv "$work" "$out"
}
