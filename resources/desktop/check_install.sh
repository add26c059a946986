#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop reads:
# the program in bin/, a valid desktop entry and metainfo, and every icon.
# Usage: check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/vespria" ] || fail "no bin/vespria"
entry=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "desktop entry does not validate"
# File managers and mail programs offer Vespria for .ics files, and hand it the file.
grep -qx 'MimeType=text/calendar;' "$entry" || fail "the entry does not declare text/calendar"
grep -qx 'Exec=vespria %f' "$entry" || fail "the entry's Exec takes no file"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "metainfo does not validate"
icons=$prefix/share/icons/hicolor
[ -s "$icons/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/$app_id.png
  [ -s "$png" ] || fail "no ${size}x${size} icon"
  # The file's own size must match its folder's.
  [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')" = "${size}x${size}" ] ||
    fail "$png is not ${size}x${size}"
done
echo "install: 1 passed, 0 failed"
