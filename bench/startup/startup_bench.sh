#!/bin/bash
# Start-up time (launch to window shown) and resident memory of quillon while
# it plays the demo disc, next to a minimal Qt Widgets program on the same
# machine. Runs under its own Xvfb when there is no display.
#   startup_bench.sh [BIN_DIR] [RUNS]
set -u
BIN=$(cd "${1:-$(dirname "$0")}" && pwd)
RUNS=${2:-5}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" "$BIN" "$RUNS"
fi
for tool in xdotool; do
    command -v $tool >/dev/null || { echo "startup_bench: $tool is needed" >&2; exit 2; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# Runs one program with fresh settings; prints "startup_ms rss_kb".
measure() {
    local kind=$1
    local home="$WORK/run.$RANDOM"
    mkdir -p "$home/config/Quillon" "$home/data" "$home/runtime"
    chmod 700 "$home/runtime"
    # A settled user: the first-run question is not asked.
    printf '[Setting]\ncdvol= 655\n' > "$home/config/Quillon/Quillon.ini"
    local start pid win
    start=$(now_ms)
    if [ "$kind" = quillon ]; then
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
            "$BIN/quillon" --image "$BIN/demo/demo.cue" >/dev/null 2>&1 &
    else
        "$BIN/quillon-minimal-widgets" >/dev/null 2>&1 &
    fi
    pid=$!
    win=""
    for _ in $(seq 1 4000); do
        win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        [ -n "$win" ] && break
        sleep 0.002
    done
    local shown=$(( $(now_ms) - start ))
    if [ "$kind" = quillon ] && [ -n "$win" ]; then
        # Let detection find the disc, then press PLAY (its image's middle).
        sleep 2
        eval "$(xdotool getwindowgeometry --shell "$win")"
        xdotool mousemove $((X + 131)) $((Y + 104)) click 1
    fi
    sleep 3
    local rss
    rss=$(rss_kb "$pid")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$shown ${rss:-0}"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

for kind in minimal quillon; do
    : > "$WORK/$kind"
    for _ in $(seq 1 "$RUNS"); do
        measure "$kind" >> "$WORK/$kind"
    done
done

m_time=$(cut -d' ' -f1 "$WORK/minimal" | median)
m_rss=$(cut -d' ' -f2 "$WORK/minimal" | median)
q_time=$(cut -d' ' -f1 "$WORK/quillon" | median)
q_rss=$(cut -d' ' -f2 "$WORK/quillon" | median)

printf '%-28s %12s %12s\n' "" "start-up ms" "RSS KiB"
printf '%-28s %12s %12s\n' "minimal Qt Widgets program" "$m_time" "$m_rss"
printf '%-28s %12s %12s\n' "quillon (playing)" "$q_time" "$q_rss"
awk -v qt="$q_time" -v mt="$m_time" -v qr="$q_rss" -v mr="$m_rss" 'BEGIN {
    printf "ratio: start-up %.2f x, memory %.2f x (goal: 1.2 x or less)\n", qt / mt, qr / mr }'
