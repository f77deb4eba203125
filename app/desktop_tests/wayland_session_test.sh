#!/bin/bash
# The built player native on Wayland: a headless compositor and a session bus
# of the test's own, a settled user with saved positions, the demo disc. The
# player must run on the Wayland plugin (not through XWayland), play and come
# to the front through the desktop's media controls, and end cleanly through
# them, leaving its settings written and the saved positions as they were.
#   wayland_session_test.sh BIN_DIR QT_PLUGIN_DIR
# Exits 77 (skipped) only when the compositor or Qt's Wayland plugin is not
# installed.
set -u
BIN=$(cd "$1" && pwd)
QT_PLUGINS=$2
SKIPPED=77
SERVICE=org.mpris.MediaPlayer2.quillon
OBJECT=/org/mpris/MediaPlayer2
SOCKET=wayland-quillon-test

if [ -z "${QUILLON_PRIVATE_BUS:-}" ]; then
    command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit $SKIPPED; }
    [ -e "$QT_PLUGINS/platforms/libqwayland-generic.so" ] \
        || { echo "SKIP: Qt's Wayland plugin is not installed (qt6-wayland)"; exit $SKIPPED; }
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing"; exit 1; }
    # The bus ends with this script's second half, however that ends; the
    # whole group (compositor and player too) is stopped after 28 s.
    QUILLON_PRIVATE_BUS=1 exec timeout -k 2 28 dbus-run-session -- bash "$0" "$@"
fi

WORK=$(mktemp -d)
WESTON_PID=""
PLAYER_PID=""
cleanup() {
    for pid in $PLAYER_PID $WESTON_PID; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*"
    for log in weston player; do
        [ -s "$WORK/$log.log" ] && { echo "--- $log output:"; tail -n 30 "$WORK/$log.log"; }
    done
    [ -s "$SETTINGS" ] && { echo "--- settings:"; cat "$SETTINGS"; }
    exit 1
}

# Polls the condition (a command) ten times a second, for at most $1 seconds.
within() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while [ $tries -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

mpris() { gdbus call --session --dest $SERVICE --object-path $OBJECT --method "$@"; }
property() { mpris org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1" 2>/dev/null; }
player_alive() { kill -0 "$PLAYER_PID" 2>/dev/null; }
socket_up() { [ -S "$XDG_RUNTIME_DIR/$SOCKET" ]; }
service_up() {
    player_alive || fail "the player ended before it reached the bus"
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner $SERVICE 2>/dev/null | grep -q true
}
has_disc() { property CanPlay | grep -q true; }
playing() { property PlaybackStatus | grep -q "'Playing'"; }
player_ended() { ! player_alive; }

export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/config" XDG_DATA_HOME="$HOME/data" XDG_CACHE_HOME="$HOME/cache"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
# No sound server either, whatever runs on the machine: the disc plays in
# silence in real time, as on a machine without a sound card.
export PULSE_SERVER="unix:$WORK/no-sound-server"
SETTINGS="$XDG_CONFIG_HOME/Quillon/Quillon.ini"
SAVED_PLACES="positionx=1500
positiony=900
positionrx=3000
positionry=1200"
printf '[Setting]\ncdvol= 300\nSavepos=True\nSaveremotepos=True\n%s\n' "$SAVED_PLACES" > "$SETTINGS"

weston --backend=headless-backend.so --use-pixman --socket=$SOCKET --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
within 5 socket_up || fail "weston did not open its socket"

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$SOCKET \
    "$BIN/quillon" --image "$BIN/demo/demo.cue" >"$WORK/player.log" 2>&1 &
PLAYER_PID=$!
within 10 service_up || fail "the player's media controls did not appear on the bus"

maps=$(cat "/proc/$PLAYER_PID/maps")
grep -q 'libwayland-client' <<<"$maps" || fail "libwayland-client is not mapped: not a Wayland client"
grep -q 'libqwayland' <<<"$maps" || fail "Qt's Wayland platform plugin is not loaded"
grep -q 'libqxcb' <<<"$maps" && fail "the X11 platform plugin is loaded"

within 5 has_disc || fail "the demo disc was not found"
mpris org.mpris.MediaPlayer2.Player.Play >/dev/null || fail "Play was refused"
within 5 playing || fail "PlaybackStatus is $(property PlaybackStatus), not Playing"
mpris org.mpris.MediaPlayer2.Raise >/dev/null || fail "Raise was refused"
player_alive || fail "the player ended on Raise"
playing || fail "Raise stopped the playback"

mpris org.mpris.MediaPlayer2.Quit >/dev/null || fail "Quit was refused"
within 5 player_ended || fail "the player did not end on Quit"
wait "$PLAYER_PID"
status=$?
PLAYER_PID=""
[ $status -eq 0 ] || fail "the player ended with status $status"

# The settings file has Windows line ends.
left=$(tr -d '\r' <"$SETTINGS")
grep -q '^drive=' <<<"$left" || fail "the settings were not written at the end"
while read -r line; do
    grep -qxF "$line" <<<"$left" || fail "the saved position $line was not kept"
done <<<"$SAVED_PLACES"
echo "PASS: native on Wayland, played, raised and quit cleanly"
