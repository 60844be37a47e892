#!/usr/bin/env bash
# One copy of the game a folder. A second copy started on the folder of a running one says so in one message, opens no
# window and changes nothing there; once the first has been killed, a third plays from the folder as usual.
#
# The message box shows through a helper program only where the window library cannot draw one of its own, as on an X
# server without fonts. Started with its built-in fonts alone, the server has none that the library can use, whatever
# fonts the machine has, and the fake helper below is called.
source "$(dirname "$0")/lib/virtual_screen.sh" 800x600 "$@" -fp built-ins
first= third=
trap 'kill -9 $first $third 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The fake box notes what it was asked to say, and how many of the game's windows were open at that moment.
mkdir helpers game
cat >helpers/zenity <<EOF
#!/bin/sh
case "\$*" in *--version*) echo 3.44.0 && exit 0 ;; esac
echo "\$*" >>"$scratch/box"
xdotool search --name '^Vellamore\$' | wc -l >>"$scratch/windows"
EOF
chmod +x helpers/zenity
export PATH="$scratch/helpers:$PATH" LANG=C LANGUAGE=
cd game

# until_logged TEXT PID: waits for the game of that process to log the text.
until_logged() {
    for _ in $(seq 240); do
        grep -qF "$1" debug.log 2>/dev/null && return
        kill -0 "$2" || { echo "the game ended before it logged: $1" && exit 1; }
        sleep 0.25
    done
    echo "never logged: $1" && tail debug.log && exit 1
}
# Every name in the folder with its kind, node, size, mode and time, and every file's contents.
folder_state() {
    find . -printf '%P %y %i %s %m %T@\n' | sort
    find . -type f -exec md5sum {} + | sort
}

"$build/vellamore" 2>/dev/null &
first=$!
until_logged "screen view menu" $first
# From here on, whatever changes in the folder is the second copy's doing.
kill -STOP $first
before=$(folder_state)
if said=$(timeout 20 "$build/vellamore" 2>&1); then echo "the second copy ran, and ended well" && exit 1; fi
after=$(folder_state)
[[ $after == "$before" ]] || { diff <(echo "$before") <(echo "$after"); echo "the second copy changed the folder" && exit 1; }
running="The game is already running from the folder $scratch/game."
[[ $said == "Vellamore: $running"* && $(wc -l <<<"$said") == 1 ]] || { echo "the second copy said: $said" && exit 1; }
[[ -f ../box && $(grep -cF "$running" ../box) == 1 && $(wc -l <../box) == 1 ]] ||
    { echo "the box said: $(cat ../box 2>/dev/null)" && exit 1; }
[[ $(cat ../windows) == 1 ]] || { echo "the second copy opened a window of its own" && exit 1; }

# Killed, the first leaves the folder free: the system let go of its lock.
kill -9 $first
{ wait $first; } 2>/dev/null || true
first=
"$build/vellamore" 2>/dev/null &
third=$!
# It keeps the first one's log as the run before.
for _ in $(seq 100); do [[ -f debug.log.old ]] && break || sleep 0.1; done
grep -qF "screen view menu" debug.log.old
until_logged "screen view menu" $third
kill -TERM $third
wait $third
