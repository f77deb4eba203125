#!/bin/sh
# Installs the build into a temporary prefix and checks what the desktop and
# the installed player rely on: the files are there, the desktop entry and
# the metainfo pass their validators (each skipped when not installed), and
# the installed player answers --version from the prefix alone. The prefix
# holds a blank, so the desktop entry's Exec must quote the program's path.
#   check_install.sh BUILD_DIR
set -eu
BUILD=$1
TOP=$(mktemp -d)
trap 'rm -rf "$TOP"' EXIT
PREFIX="$TOP/q prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

fail=0
for f in bin/quillon share/quillon/color.ini share/quillon/back.gif share/quillon/demo/demo.cue \
         share/applications/quillon.desktop share/icons/hicolor/scalable/apps/quillon.svg \
         share/icons/hicolor/16x16/apps/quillon.png share/icons/hicolor/256x256/apps/quillon.png \
         share/metainfo/org.example.quillon.metainfo.xml share/man/man1/quillon.1; do
    [ -f "$PREFIX/$f" ] || { echo "missing: $f"; fail=1; }
done
ls "$PREFIX"/lib*/libglissor.so "$PREFIX"/lib/*/libglissor.so 2>/dev/null | grep -q . || { echo "missing: libglissor.so"; fail=1; }
ls "$PREFIX"/lib*/quillon/libquillon-tcp.so "$PREFIX"/lib/*/quillon/libquillon-tcp.so 2>/dev/null | grep -q . ||
    { echo "missing: quillon/libquillon-tcp.so"; fail=1; }

# The desktop starts the installed program by its absolute path.
exec_line=$(grep '^Exec=' "$PREFIX/share/applications/quillon.desktop")
expected="Exec=\"$PREFIX/bin/quillon\" /play %f"
[ "$exec_line" = "$expected" ] || { echo "desktop entry: $exec_line, expected $expected"; fail=1; }

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/share/applications/quillon.desktop" || fail=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$PREFIX/share/metainfo/org.example.quillon.metainfo.xml" >/dev/null || fail=1
fi
"$PREFIX/bin/quillon" --version | grep -q '^Quillon ' || fail=1
# The installed CDDB tool loads the network module from the prefix: with
# nothing listening it fails to connect, not to find the module.
cddb_said=$("$PREFIX/bin/quillon-cddb" --sites --server 127.0.0.1:1 --timeout 10000 2>&1) || true
case $cddb_said in
*"Cannot connect to 127.0.0.1"*) ;;
*) echo "installed quillon-cddb: $cddb_said"; fail=1 ;;
esac
exit $fail
