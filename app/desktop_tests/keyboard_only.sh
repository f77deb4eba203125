#!/bin/sh
# The deck driven by the keyboard alone on a real X server: Space plays the
# demo disc, Right skips to track 2, Ctrl+Q quits and the settings are saved.
# The player's state is read back over its media-control interface.
# Usage: keyboard_only.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
for tool in Xvfb xdotool dbus-run-session gdbus; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ "${2:-}" != --on-bus ]; then
    work=$(mktemp -d)
    xvfb_pid=
    cleanup() {
        [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
        rm -rf "$work"
    }
    trap cleanup EXIT INT TERM
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    tries=0
    while [ ! -s "$work/display" ]; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && { echo "FAIL: Xvfb did not start"; exit 1; }
        sleep 0.1
    done
    DISPLAY=:$(cat "$work/display") WORK=$work dbus-run-session -- "$0" "$build" --on-bus
    exit $?
fi

# On the private bus and display from here on.
export DISPLAY WORK
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" \
    XDG_CACHE_HOME="$WORK/cache" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Not a first run, so no question comes before the deck.
printf '[Setting]\ncdvol= 655\n' >"$XDG_CONFIG_HOME/Quillon/Quillon.ini"
ini="$XDG_CONFIG_HOME/Quillon/Quillon.ini"

"$build/bin/quillon" --image "$build/bin/demo/demo.cue" >"$WORK/player.log" 2>&1 &
player=$!

fail() {
    echo "FAIL: $*"
    cat "$WORK/player.log"
    kill "$player" 2>/dev/null
    exit 1
}
# Polls a condition every 0.1 s, for at most ten seconds.
within_10s() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && return 1
        sleep 0.1
    done
}
mpris() {
    gdbus call --session -d org.mpris.MediaPlayer2.quillon -o /org/mpris/MediaPlayer2 \
        -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1" 2>/dev/null
}
deck_shown() {
    deck=$(xdotool search --onlyvisible --pid "$player" 2>/dev/null | head -n 1)
    [ -n "$deck" ]
}
status_is() { mpris PlaybackStatus | grep -q "'$1'"; }
on_track() { mpris Metadata | grep -q "'xesam:trackNumber': <$1>"; }
key() {
    xdotool windowfocus --sync "$deck" 2>/dev/null
    xdotool key "$1"
}

within_10s deck_shown || fail "the deck did not appear"
within_10s status_is Stopped || fail "the player did not come up stopped on the bus"

key space
within_10s status_is Playing || fail "Space did not play"
within_10s on_track 1 || fail "Space did not play track 1"
key Right
within_10s on_track 2 || fail "Right did not skip to track 2"

key ctrl+q
# A player still there after ten seconds is ended, and fails below.
(sleep 10 && kill -9 "$player" 2>/dev/null) &
watchdog=$!
wait "$player"
status=$?
kill "$watchdog" 2>/dev/null
[ $status -eq 0 ] || fail "Ctrl+Q did not end the player cleanly (status $status)"
grep -q '^drive=' "$ini" || fail "the settings were not saved: $(cat "$ini")"
echo "PASS"
