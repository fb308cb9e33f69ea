#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a user find there:
# the files in their places, the installed velora-cli reading an installed example (its data
# found from the prefix), the desktop entry and metainfo valid, the MIME types telling our files
# from foreign ones, the man pages clean and naming every verb. A check whose tool is missing is
# skipped with a note. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }
skip() { echo "skipped: $*"; }

cmake --install "$build" --prefix "$prefix" >/dev/null

id=dk.velora.velora
for f in bin/velora bin/velora-cli bin/velora-instrument-sim \
         share/velora/syredata.ini share/velora/manual/velora.html \
         share/velora/examples/henfald.DAT share/velora/examples/henfald-tabel.TXT \
         share/velora/examples/tone440.LYD share/velora/sim/multimeter.sim \
         share/velora/sim/catalogue/033.sim \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/velora.1.gz share/man/man1/velora-cli.1.gz \
         share/man/man1/velora-instrument-sim.1.gz \
         share/doc/velora/README.md share/doc/velora/copyright share/doc/velora/changelog.gz; do
  [ -e "$prefix/$f" ] || bad "missing $f"
done

# The installed programs load no library from the current folder.
"$(dirname "$0")/runpath_test.sh" "$prefix/bin/velora" "$prefix/bin/velora-cli" \
    "$prefix/bin/velora-instrument-sim" || bad "a run path with an empty or relative entry"

# The installed command line finds its shipped data from the prefix (the titration lists).
out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/velora-cli" info "$prefix/share/velora/examples/henfald.DAT")
grep -q '^points: 21$' <<<"$out" || bad "info on the installed example: $out"
out=$(cd / && "$prefix/bin/velora-cli" titrate --acid Chloreddikesyre --ca 0.1 --va 25 --base stærk --cb 0.1 2>&1) \
  || bad "titrate with a list entry from the installed syredata.ini: $out"

if command -v desktop-file-validate >/dev/null; then
  msgs=$(desktop-file-validate "$prefix/share/applications/$id.desktop" | grep -v ': hint: ' || true)
  [ -z "$msgs" ] || bad "desktop-file-validate: $msgs"
else skip "desktop-file-validate"; fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || bad "appstreamcli validate"
else skip "appstreamcli"; fi

if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null 2>&1
  samples=$(mktemp -d)
  cp "$prefix/share/velora/examples/henfald.DAT" "$samples/upper.DAT"
  cp "$prefix/share/velora/examples/henfald.DAT" "$samples/lower.dat"
  cp "$prefix/share/velora/examples/tone440.LYD" "$samples/tone.lyd"
  cp "$prefix/share/velora/examples/henfald-tabel.TXT" "$samples/tabel.TXT"
  printf '1 2\n3 4\n' > "$samples/foreign.dat"
  while read -r file want; do
    got=$(XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" \
          gio info -a standard::content-type "$samples/$file" | sed -n 's/.*content-type: //p')
    [ "$got" = "$want" ] || bad "$file is $got, not $want"
  done <<'TABLE'
upper.DAT text/x-velora-graph
lower.dat text/x-velora-graph
tone.lyd text/x-velora-sound
tabel.TXT text/plain
foreign.dat text/plain
TABLE
  rm -rf "$samples"
else skip "update-mime-database or gio"; fi

if command -v groff >/dev/null; then
  for page in velora velora-cli velora-instrument-sim; do
    msgs=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1 || true)
    [ -z "$msgs" ] || bad "groff on $page.1: $msgs"
  done
  verbs=$("$prefix/bin/velora-cli" --help | sed -n 's/^ *velora-cli \([a-z][a-z]*\) .*/\1/p' | sort -u)
  page=$(zcat "$prefix/share/man/man1/velora-cli.1.gz")
  for v in $verbs; do
    grep -q "^\.SS $v\b" <<<"$page" || bad "velora-cli(1) has no section on $v"
  done
else skip "groff"; fi

if [ $fail -ne 0 ]; then exit 1; fi
echo "install checks passed"
