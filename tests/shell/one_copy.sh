#!/usr/bin/env bash
# One copy of the game a folder. A second copy started on the folder of a running one says so in one message, opens no
# window and changes nothing there; once the first has been killed, a third plays from the folder as usual. So in a
# plain folder, and in one that the player can write and enter but not list, where the folder itself cannot be opened.
#
# The message box shows through a helper program only where the window library cannot draw one of its own, as on an X
# server without fonts. Started with its built-in fonts alone, the server has none that the library can use, whatever
# fonts the machine has, and the fake helper below is called.
lib=$(dirname "$(realpath "$0")")/lib
source "$lib/virtual_screen.sh" 800x600 "$@" -fp built-ins
source "$lib/player.sh"
first= third=
trap 'kill -9 $first $third 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The fake box notes what it was asked to say, and how many of the game's windows were open at that moment.
mkdir helpers
cat >helpers/zenity <<EOF2
#!/bin/sh
case "\$*" in *--version*) echo 3.44.0 && exit 0 ;; esac
echo "\$*" >>"$scratch/box"
xdotool search --name '^Vellamore\$' | wc -l >>"$scratch/windows"
EOF2
chmod +x helpers/zenity
export PATH="$scratch/helpers:$PATH" LANG=C LANGUAGE=

# until_logged TEXT PID: waits for the game of that process to log the text.
until_logged() {
    for _ in $(seq 240); do
        grep -qF "$1" debug.log 2>/dev/null && return
        kill -0 "$2" || { echo "the game ended before it logged: $1" && exit 1; }
        sleep 0.25
    done
    echo "never logged: $1" && tail debug.log && exit 1
}
# Every name in the folder with its kind, node, size, mode and time, and every file's contents. A player who is not
# root lets themselves list the folder for the moment.
folder_state() {
    chmod u+r .
    find . -printf '%P %y %i %s %m %T@\n' | sort
    find . -type f -exec md5sum {} + | sort
    chmod "$mode" .
}

folders=(plain)
if ((${#as_player[@]})); then folders+=(unlisted); else echo "root cannot become nobody: the unlisted folder is left out"; fi
for folder in "${folders[@]}"; do
    cd "$scratch"
    mkdir "$folder"
    runs=()
    mode=755
    if [[ $folder == unlisted ]]; then
        chown "$player" "$folder"
        runs=("${as_player[@]}") mode=300
    fi
    chmod "$mode" "$folder"
    rm -f box windows
    touch box windows
    chmod 666 box windows
    cd "$folder"

    "${runs[@]}" "$build/vellamore" 2>/dev/null &
    first=$!
    until_logged "screen view menu" $first
    # From here on, whatever changes in the folder is the second copy's doing.
    kill -STOP $first
    before=$(folder_state)
    if said=$(timeout 20 "${runs[@]}" "$build/vellamore" 2>&1); then
        echo "in the $folder folder, the second copy ran, and ended well" && exit 1
    fi
    after=$(folder_state)
    [[ $after == "$before" ]] ||
        { diff <(echo "$before") <(echo "$after"); echo "the second copy changed the $folder folder" && exit 1; }
    running="The game is already running from the folder $scratch/$folder."
    [[ $said == "Vellamore: $running"* && $(wc -l <<<"$said") == 1 ]] ||
        { echo "in the $folder folder, the second copy said: $said" && exit 1; }
    [[ $(grep -cF "$running" ../box) == 1 && $(wc -l <../box) == 1 ]] ||
        { echo "in the $folder folder, the box said: $(cat ../box)" && exit 1; }
    [[ $(cat ../windows) == 1 ]] || { echo "in the $folder folder, the second copy opened a window of its own" && exit 1; }

    # Killed, the first leaves the folder free: the system let go of its lock.
    kill -9 $first
    { wait $first; } 2>/dev/null || true
    first=
    "${runs[@]}" "$build/vellamore" 2>/dev/null &
    third=$!
    # It keeps the first one's log as the run before.
    for _ in $(seq 100); do [[ -f debug.log.old ]] && break || sleep 0.1; done
    grep -qF "screen view menu" debug.log.old
    until_logged "screen view menu" $third
    kill -TERM $third
    wait $third
    third=
done
