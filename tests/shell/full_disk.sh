#!/usr/bin/env bash
# On a nearly full disk the debug log leaves the room that is left to the saves, and once there is room again it says
# how many lines it left out. The disk is a small one of memory, in a mount space of the test's own, and the window is on a virtual
# screen.
set -euo pipefail
build=$1
if [[ ${2:-} != inside ]]; then
    exec xvfb-run -a -s "-screen 0 800x600x24" unshare --map-root-user --mount bash "$0" "$build" inside
fi
disk=$(mktemp -d)
game=
trap 'kill -9 $game 2>/dev/null || true; cd /; umount "$disk" 2>/dev/null || true; rm -rf "$disk"' EXIT
mount -t tmpfs -o size=4m tmpfs "$disk"
cd "$disk"
free_kb() { df --output=avail -k . | tail -n 1; }

# Less room than the log keeps for saves, and more than the game's first save needs.
fallocate -l $((4096 - 512))k filler
(($(free_kb) <= 512))
LANG=C LANGUAGE= "$build/vellamore" 2>/dev/null &
game=$!
for _ in $(seq 120); do
    [[ -s settings.dat ]] && break
    kill -0 $game
    sleep 0.25
done
[[ -s settings.dat ]] || { echo "the game did not save its settings on the nearly full disk" && exit 1; }
sleep 1
[[ -f debug.log && ! -s debug.log ]] || { echo "the log took the room of the saves: $(head -n 3 debug.log)" && exit 1; }

# With room again, the next line says what is missing.
rm filler
for _ in $(seq 240); do
    grep -qF "screen view menu" debug.log && break
    kill -0 $game
    sleep 0.25
done
left_out='^(1 line is|([02-9]|[1-9][0-9]+) lines are) not in this log: the disk was nearly full$'
head -n 1 debug.log | grep -qE "$left_out" ||
    { echo "the log begins: $(head -n 2 debug.log)" && exit 1; }
grep -qF "screen view menu" debug.log
kill -TERM $game
wait $game
