#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks its control fields and contents, unpacks
# it into a scratch root with dpkg -x and runs the unpacked skarvel there on
# the unpacked sample files: headless, on the first run in an empty folder,
# and with its desktop windows under a virtual X server. Exits non-zero on
# the first failure. SKARVEL_PACKAGE_BUILD names the build directory
# (default: build-package).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${SKARVEL_PACKAGE_BUILD:-$top/build-package}")"

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
pass() { echo "package-test: ok: $*"; }

"$top/scripts/install-deps.sh" --tests

# The package installs under /usr, so the program is built for that prefix.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARVEL_GUI=ON \
  -DSKARVEL_TESTS=OFF -DSKARVEL_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/skarvel_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack could not build the package"
debs=("$build"/skarvel_*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "expected one skarvel_*.deb in $build, found: ${debs[*]}"
deb="${debs[0]}"
pass "built $(basename "$deb")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
scratch="$(realpath "$scratch")"

# --- Control fields -----------------------------------------------------------
dpkg-deb --info "$deb" >"$scratch/info" || fail "dpkg-deb --info cannot read $deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = skarvel ] || fail "Package is \"$(field Package)\", not skarvel"
[ "$(field Section)" = science ] || fail "Section is \"$(field Section)\", not science"
version="$(sed -n 's/^project(skarvel VERSION \([^ ]*\) .*/\1/p' "$top/CMakeLists.txt")"
[ "$(field Version)" = "$version-1" ] || fail "Version is \"$(field Version)\", not the project's $version-1"
[ -n "$(field Maintainer)" ] || fail "no Maintainer field"
[ -n "$(field Description)" ] || fail "no Description field"
depends="$(field Depends)"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 tzdata; do
  # Each Depends entry is a package name, optionally followed by a version.
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$lib" || fail "Depends lacks $lib: $depends"
done
pass "control fields (Depends: $depends)"

# Installs on this Debian with its dependencies: apt resolves every one of them.
apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt" 2>&1 ||
  { cat "$scratch/apt" >&2; fail "apt cannot install $(basename "$deb") with its dependencies"; }
pass "apt resolves the dependencies"

# --- Contents: exactly these files, nothing else ---------------------------------
expected="./usr/bin/skarvel
./usr/share/applications/skarvel.desktop
./usr/share/doc/skarvel/copyright
./usr/share/icons/hicolor/128x128/apps/skarvel.png
./usr/share/icons/hicolor/16x16/apps/skarvel.png
./usr/share/icons/hicolor/256x256/apps/skarvel.png
./usr/share/icons/hicolor/32x32/apps/skarvel.png
./usr/share/icons/hicolor/48x48/apps/skarvel.png
./usr/share/icons/hicolor/64x64/apps/skarvel.png
./usr/share/icons/hicolor/scalable/apps/skarvel.svg
./usr/share/man/man1/skarvel.1.gz
./usr/share/skarvel/samples/defaults.txt
./usr/share/skarvel/samples/tvro.tle"
# Regular files are the lines whose mode begins with "-"; the path is the last field.
actual="$(dpkg-deb --contents "$deb" | awk '$1 ~ /^-/ {print $NF}' | LC_ALL=C sort)"
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "contents differ from the expected files:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true)"
# Owned by root, the program executable by all, every other file readable by all.
odd="$(dpkg-deb --contents "$deb" | awk '$1 ~ /^-/ {
  want = ($NF == "./usr/bin/skarvel") ? "-rwxr-xr-x" : "-rw-r--r--"
  if ($1 != want || $2 != "root/root") print $1, $2, $NF }')"
[ -z "$odd" ] || fail "files with the wrong mode or owner:
$odd"
pass "contents"

# --- Unpacked files -------------------------------------------------------------
root="$scratch/root"
dpkg -x "$deb" "$root"
bin="$root/usr/bin/skarvel"
share="$root/usr/share"

file -b "$bin" | grep -Eq '^ELF .*executable.*, stripped' ||
  fail "usr/bin/skarvel is no stripped ELF program: $(file -b "$bin")"
if ldd "$bin" | grep -q 'not found'; then
  ldd "$bin" >&2
  fail "usr/bin/skarvel needs libraries this system lacks"
fi
ldd "$bin" | grep -q 'libQt6Widgets\.so\.6 => /' || fail "usr/bin/skarvel does not link the system's Qt 6 Widgets"
pass "program links the system's libraries"

desktop-file-validate "$share/applications/skarvel.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=skarvel' "$share/applications/skarvel.desktop" || fail "the desktop entry does not run skarvel"
grep -qx 'Icon=skarvel' "$share/applications/skarvel.desktop" || fail "the desktop entry does not name the icon"
grep -qx 'Categories=Science;Astronomy;' "$share/applications/skarvel.desktop" ||
  fail "the desktop entry is not in Science;Astronomy;"
pass "desktop entry"

for size in 16 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/skarvel.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is no $size x $size PNG: $(file -b "$png")"
done
svg="$share/icons/hicolor/scalable/apps/skarvel.svg"
if command -v xmllint >/dev/null; then
  xmllint --noout "$svg" || fail "the scalable icon is no well-formed SVG"
fi
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" || fail "the scalable icon is no SVG"
pass "icons"

copyright="$share/doc/skarvel/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "usr/share/doc/skarvel/copyright is no machine-readable copyright file"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file does not give the licence GPL-3+"
grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file does not point to the licence text"
pass "copyright file"

man1="$share/man/man1/skarvel.1.gz"
warnings="$(zcat "$man1" | groff -man -Tutf8 -ww -z 2>&1)"
[ -z "$warnings" ] || fail "the manual page has roff warnings:
$warnings"
page="$(MANPAGER=cat MANWIDTH=80 man -l "$man1" 2>&1)" || fail "man -l cannot show the manual page"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'HEADLESS DRIVER' 'EXIT STATUS' EXAMPLES; do
  grep -qx "$heading" <<<"$page" || fail "the manual page has no section $heading"
done
pass "manual page"

# --- The unpacked program, headless, on the unpacked samples ----------------------
samples="$share/skarvel/samples"

# Checks that the KIVTLE.Text24 line of output $1 shows the first element set
# of the sample tvro.tle: its name line, then lines 1 and 2 of the set with the
# same catalogue number, joined by CR LF (printed as \r\n).
shows_first_sample_set() {
  local first_name number text24
  first_name="$(head -n 1 "$samples/tvro.tle" | tr -d '\r')"
  number="$(sed -n 2p "$samples/tvro.tle" | cut -c3-7)"
  text24="$(sed -n 's/^KIVTLE\.Text24=//p' <<<"$1")"
  [ -n "$text24" ] || fail "no KIVTLE.Text24 line in: $1"
  [ "${text24%%\\r\\n*}" = "$first_name" ] || fail "Text24 does not begin with \"$first_name\": $text24"
  grep -Eq "\\\\r\\\\n1 ${number}U .{60}\\\\r\\\\n2 ${number} .{61}\$" <<<"$text24" ||
    fail "Text24 shows no element set: $text24"
}

site="$scratch/site"
mkdir "$site"
cp "$samples/defaults.txt" "$samples/tvro.tle" "$site/"
# The sample defaults.txt follows the computer's zone: in New York in August,
# EDT, four hours behind UTC.
out="$(cd "$site" && printf 'wait 2\nprint KIVTLE.Text24\nprint KIVTLE.Text9\nprint kivtime.deltim\n' |
  TZ=America/New_York "$bin" --headless --clock "2026-08-08 21:00:00" 2>"$scratch/err")" ||
  fail "skarvel --headless ended with status $? (stderr: $(cat "$scratch/err"))"
[ ! -s "$scratch/err" ] || fail "the sample files gave messages: $(cat "$scratch/err")"
shows_first_sample_set "$out"
grep -qx 'KIVTLE.Text9=EDT' <<<"$out" || fail "the zone label of the sample defaults.txt is not the zone's: $out"
grep -qx 'kivtime.deltim=-4' <<<"$out" || fail "the sample defaults.txt does not follow the zone: $out"
pass "headless run on the samples"

# --- The first run, in a folder without the files ------------------------------
# The program says where the samples are, and "FILE" "OPEN" shows their folder,
# from which a double click on tvro.tle reads the sample element sets.
empty="$scratch/empty"
mkdir "$empty"
out="$(cd "$empty" && printf '%s\n' 'wait 1' 'click KIVTLE.OPEN' 'print KIVTLE.Dir1' \
  'click KIVTLE.File1 tvro.tle' 'dblclick KIVTLE.File1 tvro.tle' 'wait 2' 'print KIVTLE.Text24' |
  "$bin" --headless --clock "2026-08-08 21:00:00" 2>"$scratch/err")" ||
  fail "skarvel --headless in an empty folder ended with status $?"
grep -qF "$samples" "$scratch/err" || fail "the first run does not say where the samples are: $(cat "$scratch/err")"
grep -qxF "KIVTLE.Dir1=$samples" <<<"$out" || fail "FILE OPEN does not show the samples folder: $out"
shows_first_sample_set "$out"
pass "first run leads to the samples in $samples"

# --- The desktop windows, under a virtual X server --------------------------------
shots="$scratch/shots"
mkdir "$shots"
(cd "$site" && QT_QPA_PLATFORM=xcb timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$bin" --clock "2026-08-08 21:00:00" --screenshots "$shots" >"$scratch/gui" 2>&1) ||
  { cat "$scratch/gui" >&2; fail "the desktop program did not run to its end"; }
for name in main track time; do
  file -b "$shots/$name.png" 2>/dev/null | grep -q '^PNG image data' ||
    { cat "$scratch/gui" >&2; fail "the desktop program drew no $name window"; }
done
pass "desktop windows open on the system's Qt"

echo "package-test: all passed for $(basename "$deb")"
