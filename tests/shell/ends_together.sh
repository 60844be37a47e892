#!/usr/bin/env bash
# Whatever the game starts ends with it: killed while its message box shows a fatal error, the game leaves no box
# behind, in whatever process the window library shows it. And the game is the process that was started.
# The server has only its built-in fonts, which the window library cannot draw its own box with, whatever fonts the
# machine has: it runs the helper program below.
source "$(dirname "$0")/lib/virtual_screen.sh" 800x600 "$@" -fp built-ins
box=
trap '[[ -z $box ]] || kill -9 "$box" 2>/dev/null || true; rm -rf "$scratch"' EXIT
# Neither ended nor ended and not yet reaped by whoever took it in.
alive() { local state && state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]; }

# The box's helper program stays open, as a box does until the player answers it.
mkdir helpers
printf '#!/bin/sh\nexec sleep 600\n' >helpers/zenity
chmod +x helpers/zenity

# Without its data the game stops at once, with the box.
cp "$build/vellamore" .
PATH="$scratch/helpers:$PATH" ./vellamore 2>/dev/null &
game=$!

# The box is the child that stays; a first try that gives up at once is not.
for _ in $(seq 100); do
    box=$(pgrep -P $game | head -n 1) || true
    if [[ -n $box ]]; then
        sleep 1
        alive "$box" && break
    fi
    box=
    sleep 0.1
done
[[ -n $box ]] || { echo "the game showed no box" && exit 1; }

# The game runs as itself, under its own name, and hands what it starts no setting of its own.
[[ $(ps -o comm= -p $game) == vellamore ]] || { echo "the game runs as $(ps -o comm= -p $game)" && exit 1; }
if [[ -z ${GLIBC_TUNABLES:-} ]] && tr '\0' '\n' <"/proc/$box/environ" | grep '^GLIBC_TUNABLES='; then
    echo "the box was given that" && exit 1
fi

kill -TERM $game
if wait $game; then echo "the game ended well, where it had an error to show" && exit 1; fi
for _ in $(seq 50); do
    alive "$box" || exit 0
    sleep 0.1
done
echo "the box outlived the game: $(ps -o pid=,ppid=,args= -p "$box")"
exit 1
