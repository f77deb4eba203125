#!/bin/sh
# usage: session.sh QUILLON_CDCTL LAYOUT_CUE
# The image has tracks of 10 s, 20 s 37 frames and 4 s, track 1 at 00:02:00.
set -eu
cdctl=$1
image=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/commands" <<'END'
status cd_1 mode
status cd_1 number of tracks
drives
open D: type cdaudio alias cd_1
set cd_1 time format tmsf
status cd_1 number of tracks
status cd_1 length track 1
status cd_1 length track 2
status cd_1 length track 3
set cd_1 time format ms
status cd_1 position
set cd_1 time format tmsf
play cd_1 from 2
wait 1500
status cd_1 mode
status cd_1 position
pause cd_1
status cd_1 mode
Play cd_1
status cd_1 mode
set  cd_1 door  open
status cd_1 mode
status cd_1 position
close cd_1
END

# Serial: 00:02:00 + 00:12:00 + 00:32:37 as minute*65536 + second*256 + frame.
printf '%s\n' \
    '263	' \
    '263	' \
    'D	11813	Audio CD' \
    '0	' '0	' \
    '0	3' '0	00:10:00' '0	00:20:37' '0	00:03:74' \
    '0	' '0	2000' '0	' \
    '0	' \
    '0	playing' '0	02:00:01:37' \
    '0	' '0	paused' \
    '0	' '0	playing' \
    '0	' '0	open' \
    '276	' \
    '0	' >"$work/expected"

"$cdctl" --images-only --virtual-clock --image "$image" <"$work/commands" >"$work/virtual"
diff -u "$work/expected" "$work/virtual"

# The same session in real time on the default output (silent without a
# sound card): only the frames of the position depend on the machine.
"$cdctl" --images-only --image "$image" <"$work/commands" >"$work/real"
sed 's/^0	02:00:01:[0-7][0-9]$/0	02:00:01:37/' "$work/real" | diff -u "$work/expected" -
echo "quillon-cdctl session: ok"
