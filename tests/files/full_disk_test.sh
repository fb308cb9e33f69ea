#!/usr/bin/env bash
# Every writer of the command line over a good old file on a disk that is full (0 bytes free) or
# nearly full (4 KB free): the verb must exit 1 and say so, the old file must keep every byte, and
# no half-written file may be left beside it; or, where the new file fits, exit 0 with the whole
# file. The disk is a small tmpfs mounted in a private mount namespace (root, or a user namespace
# that allows it); the same table also runs under a file size limit (ulimit -f), where the kernel
# refuses writes past the limit as a full disk does, which needs no privileges at all.
# Usage: full_disk_test.sh VELORA-CLI
set -uo pipefail
cli=${1:?usage: full_disk_test.sh VELORA-CLI}
if [ -z "${VELORA_FULL_DISK_INNER:-}" ] &&
   unshare -m --propagation private true 2>/dev/null; then
  VELORA_FULL_DISK_INNER=tmpfs exec unshare -m --propagation private "$0" "$@"
fi
mode=${VELORA_FULL_DISK_INNER:-limit}

work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
passed=0
failed=0

# Inputs, on a disk with room.
in=$work/in
mkdir -p "$in" "$work/disk" "$work/room"
if [ "$mode" = tmpfs ] && ! mount -t tmpfs -o size=256k tmpfs "$work/disk"; then
  mode=limit
fi
{
  printf 'VELORA,1,titel,1\r\nsvingning,0,2,0,2\r\nt/s,y/m\r\n'
  for i in $(seq 0 299); do printf '%d.%d,%d.25\r\n' $((i / 10)) $((i % 10)) $((i % 17)); done
} > "$in/data.DAT"
"$cli" convert "$in/data.DAT" "$in/data.TXT" >/dev/null 2>&1
# A WAVE file: 16-bit mono at 22050 Hz, 20000 samples of silence.
{
  printf 'RIFF\x64\x9c\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00'
  printf '\x44\xac\x00\x00\x02\x00\x10\x00data\x40\x9c\x00\x00'
  head -c 40000 /dev/zero
} > "$in/tone.WAV"
old='VELORA,1,gammel,1\r\nmaaling,0,2,0,2\r\nt/s,U/V\r\n1,2\r\n2,3\r\n'

# name|output file|arguments (OUT stands for the output)
cases=(
  "measure|old.DAT|measure --simulate --interval 0.05 --count 40 -o OUT"
  "simulate halflife|old.DAT|simulate halflife --seed 7 --period 10 --count 400 -o OUT"
  "simulate poisson|old.DAT|simulate poisson --seed 7 --count 1000 -o OUT"
  "convert DAT to TXT|old.TXT|convert $in/data.DAT OUT"
  "convert DAT to CSV|old.CSV|convert $in/data.DAT OUT"
  "convert TXT to DAT|old.DAT|convert $in/data.TXT OUT"
  "convert WAV to LYD|old.LYD|convert $in/tone.WAV OUT"
  "plot PNG|old.png|plot $in/data.DAT -o OUT --size 800x600"
  "plot PDF|old.pdf|plot $in/data.DAT -o OUT"
  "plot SVG|old.svg|plot $in/data.DAT -o OUT"
  "print PDF|old.pdf|print $in/data.DAT -o OUT"
)

run() {  # run LIMIT-KB ARGS...: the verb, under a file size limit when LIMIT-KB is given
  local limit=$1
  shift
  if [ -n "$limit" ]; then
    (trap '' XFSZ; ulimit -f "$limit"; exec "$cli" "$@")
  else
    "$cli" "$@"
  fi
}

check() {  # check NAME FREE: one case on one kind of full disk
  local name=$1 free=$2 file=$3 args=$4 limit=
  local dir=$work/disk target reference status
  rm -rf "${dir:?}"/* "${dir:?}"/.[!.]* 2>/dev/null
  target=$dir/$file
  printf "$old" > "$target"
  cp "$target" "$work/old"
  if [ "$mode" = tmpfs ]; then
    # Fill the disk, then give back what should stay free.
    dd if=/dev/zero of="$dir/filler" bs=4096 >/dev/null 2>&1
    [ "$free" -gt 0 ] && truncate -s -"$free" "$dir/filler"
  else
    limit=$((free / 1024))
  fi
  reference=$work/room/$file
  rm -f "$reference"
  run "" ${args//OUT/$reference} >/dev/null 2>&1
  local err
  err=$(run "$limit" ${args//OUT/$target} 2>&1 >/dev/null)
  status=$?
  local left
  left=$(cd "$dir" && ls -A | grep -v '^filler$' | tr '\n' ' ')
  local verdict=""
  if [ "$left" != "$file " ]; then
    verdict="files left beside it: $left"
  elif [ $status -eq 0 ]; then
    # The new file fitted: it must be whole (a measured run's numbers vary, its points do not).
    case $file in
      *.DAT|*.TXT|*.LYD)
        [ "$("$cli" info "$target" 2>&1 | grep '^points:')" = \
          "$("$cli" info "$reference" 2>&1 | grep '^points:')" ] ||
          verdict="exit 0 with a file of other points than the whole one" ;;
      *)
        [ "$(stat -c %s "$target")" = "$(stat -c %s "$reference")" ] ||
          verdict="exit 0 with $(stat -c %s "$target") of $(stat -c %s "$reference") bytes" ;;
    esac
  elif [ $status -ne 1 ]; then
    verdict="exit $status"
  elif ! cmp -s "$target" "$work/old"; then
    verdict="exit 1 but the old file changed ($(stat -c %s "$target") bytes)"
  elif [ -z "$err" ]; then
    verdict="exit 1 without a message"
  fi
  if [ -z "$verdict" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL [$mode, $free bytes free] $name: $verdict"
  fi
}

table() {  # every case with 0 and 4 KB free
  local entry name file args free
  for entry in "${cases[@]}"; do
    IFS='|' read -r name file args <<< "$entry"
    for free in 0 4096; do
      check "$name" "$free" "$file" "$args"
    done
  done
}

table
if [ "$mode" = tmpfs ]; then
  # The same table under a file size limit, as a machine without mount rights runs it.
  umount "$work/disk" 2>/dev/null
  mode=limit
  table
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
