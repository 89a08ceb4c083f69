#!/usr/bin/env bash
# cmake --install into a staging folder lays out what a desktop program needs.
# Argument: the build folder.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
run env DESTDIR="$stage" cmake --install "$build" --prefix /usr
expect "cmake --install succeeds" [ "$status" -eq 0 ]
usr=$stage/usr

for p in bin/erp-client bin/erp-client-db; do
  expect "$p is an executable" [ -x "$usr/$p" ]
done
for f in install.sql demo.sql role_passwords.sql upgrade/2.sql; do
  expect "share/erp-client/sql/$f installed" [ -f "$usr/share/erp-client/sql/$f" ]
done
expect "bench data is not installed" [ ! -e "$usr/share/erp-client/sql/bench.sql" ]

desktop=$usr/share/applications/erp-client.desktop
expect "menu entry installed" [ -f "$desktop" ]
if command -v desktop-file-validate >/dev/null; then
  run desktop-file-validate "$desktop"
  expect "menu entry is valid" [ "$status" -eq 0 -a -z "$out" ]
fi
expect "menu entry starts erp-client" grep -qx 'Exec=erp-client' "$desktop"
expect "menu entry uses the icon" grep -qx 'Icon=erp-client' "$desktop"
expect "menu entry is in Office" grep -qx 'Categories=Office;' "$desktop"
expect "menu entry has a Russian name" grep -qx 'Name=Учёт производства' "$desktop"

# Each icon is a PNG of its folder's size (the width and height of the PNG header).
for size in 16 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/erp-client.png
  header=$(od -An -tx1 -j0 -N24 "$icon" 2>/dev/null | tr -d ' \n')
  expect "icon ${size}px is a PNG of ${size}x${size}" \
    [ "$header" = "$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size")" ]
done

# The staged tool finds the staged sql/ by itself: it gets as far as the server.
run "$usr/bin/erp-client-db" "$stage/no-such-socket-folder" erp_plant
expect "staged erp-client-db finds its sql/ and tries the server" \
  grep -q 'не удалось подключиться к серверу' <<<"$err"
run "$usr/bin/erp-client" --version
expect "staged erp-client answers --version" [ "$status" -eq 0 ]
finish
