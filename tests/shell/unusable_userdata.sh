#!/usr/bin/env bash
# Where userdata/ cannot be made or entered, play.sh still starts the game, whose note on saves a player who started it
# from a file manager sees, rather than ending with one line in a terminal; it says so in the terminal too. The game
# writes nothing in its place.
repository=$PWD
lib=$(dirname "$(realpath "$0")")/lib
source "$lib/virtual_screen.sh" 800x600 "$@"
source "$lib/player.sh"
trap 'kill -9 $game 2>/dev/null || true; chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT
game=

# play.sh beside a build that is made already, on a system that lacks nothing.
mkdir "$scratch/tools" "$scratch/helpers"
cp "$repository/play.sh" "$scratch/"
ln -s "$build" "$scratch/build"
printf '#!/bin/sh\n' | tee "$scratch/tools/install-packages.sh" "$scratch/helpers/cmake" >/dev/null
chmod +x "$scratch/tools/install-packages.sh" "$scratch/helpers/cmake"
export PATH="$scratch/helpers:$PATH" LANG=C LANGUAGE=

states=("a file" "a link to itself")
# Root enters every folder: the player's own folder that they cannot enter is tried as nobody.
if ((${#as_player[@]})); then
    states+=("a folder that cannot be entered")
else
    echo "root cannot become nobody: a folder that cannot be entered is left out"
fi
for state in "${states[@]}"; do
    runs=()
    case $state in
        "a file") echo "not a folder" >userdata ;;
        "a link to itself") ln -s userdata userdata ;;
        *) mkdir userdata && chown "$player" userdata && chmod 000 userdata && runs=("${as_player[@]}") ;;
    esac
    : >said
    before=$(ls -A)
    "${runs[@]}" ./play.sh >said 2>&1 &
    game=$!
    sleep 4
    kill -0 $game || { echo "with $state for userdata, play.sh ended: $(cat said)" && exit 1; }
    grep -qF "The game cannot save in $scratch/userdata" said || { echo "play.sh said: $(cat said)" && exit 1; }
    kill -TERM $game
    wait $game || { echo "with $state for userdata, the game ended badly: $(cat said)" && exit 1; }
    game=
    [[ $(ls -A) == "$before" ]] || { echo "with $state for userdata, the game wrote beside it: $(ls -A)" && exit 1; }
    chmod -f u+rwx userdata || true
    rm -rf userdata
done
