#!/bin/sh
# Installs the build into a temporary prefix and checks what the desktop and
# the installed player rely on: the files are there, the desktop entry and
# the metainfo pass their validators (each skipped when not installed), and
# the installed player answers --version from the prefix alone.
#   check_install.sh BUILD_DIR
set -eu
BUILD=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

fail=0
for f in bin/quillon share/quillon/color.ini share/quillon/back.gif share/quillon/demo/demo.cue \
         share/applications/quillon.desktop share/icons/hicolor/scalable/apps/quillon.svg \
         share/icons/hicolor/16x16/apps/quillon.png share/icons/hicolor/256x256/apps/quillon.png \
         share/metainfo/org.example.quillon.metainfo.xml share/man/man1/quillon.1; do
    [ -f "$PREFIX/$f" ] || { echo "missing: $f"; fail=1; }
done
ls "$PREFIX"/lib*/libglissor.so "$PREFIX"/lib/*/libglissor.so 2>/dev/null | grep -q . || { echo "missing: libglissor.so"; fail=1; }

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/share/applications/quillon.desktop" || fail=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$PREFIX/share/metainfo/org.example.quillon.metainfo.xml" >/dev/null || fail=1
fi
"$PREFIX/bin/quillon" --version | grep -q '^Quillon ' || fail=1
exit $fail
