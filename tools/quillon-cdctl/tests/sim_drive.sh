#!/bin/bash
# usage: sim_drive.sh QUILLON_CDCTL
# The device over simulated drives: a data session after the audio, a disc
# swapped with no tray move, an eject while a slow read is under way, a
# drive the user may not open, and an eject refused by another program.
set -eu
cdctl=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/extra.txt" <<'END'
track 1 audio 0
track 2 audio 10000
track 3 data 40000 session 2
leadout 52000
disc
track 1 audio 0
track 2 audio 5000
track 3 audio 9000
track 4 audio 12000
leadout 20000
media_changed 1200
END
# Track 2 ends 11,400 sectors before the data session: 18,600 sectors, 4:08.
got=$(printf '%s\n' 'wait 700' 'open D: type cdaudio alias cd_1' 'status cd_1 number of tracks' \
    'status cd_1 length track 2' 'drives' 'wait 1300' 'status cd_1 number of tracks' 'drives' \
    | "$cdctl" --sim-drive "$work/extra.txt" --silent)
first=$(sed -n 4p <<<"$got")
second=$(sed -n 6p <<<"$got")
[ "$(sed -n 2,3p <<<"$got")" = $'0\t3\n0\t04:08:00' ] || fail "CD-Extra: $got"
[ "$(sed -n 5p <<<"$got")" = $'0\t4' ] || fail "swap: $got"
[ "${first%%$'\t'Audio CD}" != "${second%%$'\t'Audio CD}" ] || fail "serial kept across a swap: $got"

cat >"$work/slow.txt" <<'END'
track 1 audio 0
track 2 audio 3000
leadout 6000
read_delay 3000
END
coproc CDCTL { "$cdctl" --sim-drive "$work/slow.txt" --silent; }
printf '%s\n' 'wait 700' 'open D: type cdaudio alias cd_1' 'play cd_1' >&"${CDCTL[1]}"
IFS= read -r -u "${CDCTL[0]}" _
IFS= read -r -u "${CDCTL[0]}" played
[ "$played" = $'0\t' ] || fail "play: $played"
sleep 0.3  # the playback thread is inside a 3 s read now
start=$(date +%s%N)
echo 'set cd_1 door open' >&"${CDCTL[1]}"
IFS= read -r -u "${CDCTL[0]}" opened
took=$(( ($(date +%s%N) - start) / 1000000 ))
echo 'status cd_1 mode' >&"${CDCTL[1]}"
IFS= read -r -u "${CDCTL[0]}" mode
exec {CDCTL[1]}>&-
wait
[ "$opened" = $'0\t' ] && [ "$mode" = $'0\topen' ] || fail "eject while reading: $opened / $mode"
# An eject that waited for the read would take the rest of its 3 s, at
# least 2.7 s; half of that keeps a loaded machine from passing for one.
[ "$took" -lt 1500 ] || fail "eject waited $took ms for the read"

printf 'track 1 audio 0\nleadout 6000\nstatus 0 eacces\n' >"$work/noaccess.txt"
message=$(printf '%s\n' 'wait 700' 'open D: type cdaudio alias cd_1' 'status cd_1 mode' \
    | "$cdctl" --sim-drive "$work/noaccess.txt" --silent 2>&1 >/dev/null)
[ "$message" = "no access to $work/noaccess.txt: add your user to the cdrom group" ] || fail "eacces: $message"

printf 'track 1 audio 0\nleadout 6000\neject_result ebusy\n' >"$work/busy.txt"
got=$(printf '%s\n' 'wait 700' 'open D: type cdaudio alias cd_1' 'set cd_1 door open' 'status cd_1 mode' \
    | "$cdctl" --sim-drive "$work/busy.txt" --silent 2>"$work/busy.err")
[ "$got" = $'0\t\n262\t\n0\tstopped' ] || fail "ebusy: $got"
grep -qx "$work/busy.txt is in use by another program" "$work/busy.err" || fail "ebusy message: $(cat "$work/busy.err")"

printf 'track 1 audio 0\nleadout x\n' >"$work/bad.txt"
if "$cdctl" --sim-drive "$work/bad.txt" </dev/null 2>"$work/bad.err"; then fail "bad file accepted"; fi
grep -q 'bad.txt:2: cannot read "leadout x"' "$work/bad.err" || fail "bad file: $(cat "$work/bad.err")"
echo ok
