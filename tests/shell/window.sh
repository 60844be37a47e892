#!/usr/bin/env bash
# The real game in a real window, with no sound card: clicks land where they should in full screen, before and after a
# resize, lead from the splash into a new game, and the window closes cleanly.
source "$(dirname "$0")/lib/virtual_screen.sh" 1600x1000 "$@"
LANG=C LANGUAGE= "$build/vellamore" &
game=$!
trap 'kill -9 $game 2>/dev/null || true; rm -rf "$scratch"' EXIT

# until_logged TEXT [COMMAND...]: repeats the command until the debug log holds the text.
until_logged() {
    for _ in $(seq 240); do
        grep -qF "$1" debug.log 2>/dev/null && return
        kill -0 $game
        "${@:2}"
        sleep 0.5
    done
    echo "never logged: $1" && tail debug.log && exit 1
}

# The picture's scale in thousandths, and the black bar above it.
scale=1000 bar=0
click() { xdotool mousemove --window "$window" $(($1 * scale / 1000)) $(($2 * scale / 1000 + bar)) click 1; }
clicks() { while (($#)); do click "$1" "$2" && sleep 0.4 && shift 2; done; }

until_logged "screen view menu"
window=$(xdotool search --name '^Vellamore$')
settings="370 602" quieter_music="780 275" quieter_sound="780 375" back="683 668" new_game="370 547" third_slot="1083 390"

# Full screen on the whole of the 1600x1000 screen, with bars above and below the picture. The virtual screen has no
# window manager, so the script grows the window as one would.
press() { xdotool windowfocus --sync "$window" key "$1"; }
press F11
until_logged "Full screen"
xdotool windowmove "$window" 0 0 windowsize "$window" 1600 1000
scale=1171 bar=50
sleep 1
until_logged "key: music_level to value: 0.9" clicks $settings $quieter_music
press alt+Return
until_logged "In a window"

xdotool windowsize "$window" 820 900
scale=600 bar=219
sleep 1
until_logged "key: sound_level to value: 0.9" clicks $quieter_sound
until_logged "key: current_savefile to value: 3" clicks $back $new_game $third_slot
until_logged "screen view prologue"
xdotool getwindowgeometry "$window" | grep -q 820x900

# The window library turns this signal into the same event as the close button.
kill -TERM $game
wait $game
test -f 3/global.dat
