#!/usr/bin/env bash
# The bench's children end cleanly with it. Killed in the middle of a window phase, the bench leaves no phase and no
# virtual screen behind; with the phase killed, the bench fails and ends its virtual screen.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
cd "$scratch"
bench= screen= phase=
trap 'kill -9 $bench $screen $phase 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Every process started under that one, however deep.
all_below() {
    local child
    for child in $(pgrep -P "$1"); do echo "$child" && all_below "$child"; done
}
# Neither ended nor ended and not yet reaped by whoever took it in.
alive() { local state && state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]; }

for killed in bench phase; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/vellamore-bench" --windows >/dev/null 2>&1 &
    screen= phase=
    bench=$!
    for _ in $(seq 300); do
        below=$(all_below $bench)
        running() { ps -o pid= -o args= -p "${below//$'\n'/,}" 2>/dev/null | awk -v what="$1" '$0 ~ what {print $1}'; }
        screen=$(running ' Xvfb ') || true
        phase=$(running 'vellamore-bench --window ') || true
        [[ -n $screen && -n $phase ]] && break
        sleep 0.1
    done
    [[ -n $screen && -n $phase ]] ||
        { echo "the bench started no window phase on a virtual screen" && exit 1; }
    sleep 2  # into the phase's play
    if [[ $killed == bench ]]; then
        kill -9 $bench
        { wait $bench; } 2>/dev/null || true
    else
        kill -9 "$phase"
        if wait $bench; then echo "the bench ended well, with its phase killed" && exit 1; fi
    fi
    bench=
    for _ in $(seq 100); do
        alive "$screen" || alive "$phase" || break
        sleep 0.1
    done
    for pid in $screen $phase; do
        if alive "$pid"; then echo "with the $killed killed, this outlived the bench: $(ps -o pid=,args= -p "$pid")" && exit 1; fi
    done
    screen= phase=
done
