#!/usr/bin/env bash
# Data that is missing or damaged, or a machine without OpenGL 3.3, ends the program with one message.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
cd "$scratch"
trap 'rm -rf "$scratch"' EXIT

# fails_saying TEXT COMMAND...
fails_saying() {
    if message=$("${@:2}" 2>&1); then echo "it ran, where it should have said: $1" && exit 1; fi
    [[ $(grep -c "$1" <<<"$message") == 1 ]] || { echo "wanted \"$1\", found: $message" && exit 1; }
}
without_display() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }

cp "$build/vellamore" .
fails_saying "art/groups.txt is missing" without_display ./vellamore
fails_saying "Cannot open a window" without_display "$build/vellamore"

# A file in the working folder is read in place of the data folder's.
echo "shot picture.png" >shot.drive
first_page=$(cd "$build/data" && ls art/interface/*.png | head -n 1)
echo "start test_room" | cat - shot.drive >room.drive
for file in art/tavi.sprites "$first_page" fonts/Comfortaa-Bold.ttf rooms/splash.tmx sound/snd_wheelchair.ogg; do
    mkdir -p "$(dirname "$file")"
    head -c 200 "$build/data/$file" >"$file"
    fails_saying "$(basename "${file%.*}").* is \(damaged\|broken\)" "$build/vellamore-drive" room.drive
    rm "$file"
done

# A data file that claims far more than any of its kind (sparse, it takes no room on the disk) is named, not read.
for file in art/groups.txt art/tavi.sprites "$first_page" fonts/Comfortaa-Bold.ttf rooms/rooms.txt rooms/splash.tmx \
    sound/snd_wheelchair.ogg english.lang; do
    mkdir -p "$(dirname "$file")"
    truncate -s 64G "$file"
    fails_saying "The data file ./$file is damaged: it is larger than" "$build/vellamore-drive" room.drive
    rm "$file"
done
# A language file without a single text would show a menu with no words and no buttons to hit: one with no valid line
# in the working folder, and an empty one beside a program whose data is otherwise whole.
mkdir beside && cp "$build/vellamore-drive" beside/ && cp -rs "$build/data" beside/data && rm beside/data/english.lang
for row in "english.lang:no text here:$build/vellamore-drive" "beside/data/english.lang::beside/vellamore-drive"; do
    IFS=: read -r file text program <<<"$row"
    printf '%s' "$text" >"$file"
    fails_saying "english.lang is damaged: it holds no text" "$program" room.drive
    rm "$file"
done
# Nor is a file of nothing but signs, one that is not UTF-8 text, or one whose every key has lost its text.
english=$build/data/english.lang
sed 's/=.*/=/' "$english" >keys_alone.lang
echo "stray=line" >>keys_alone.lang
head -c 4096 /dev/urandom >noise.lang
iconv -f UTF-8 -t UTF-16LE "$english" >utf16.lang
printf '=\n%.0s' {1..300} >signs.lang
for row in "signs:holds no text for" "noise:is not UTF-8 text" "utf16:is not UTF-8 text" "keys_alone:holds no text for"; do
    IFS=: read -r name text <<<"$row"
    cp "$name.lang" english.lang
    fails_saying "english.lang is damaged: it $text" "$build/vellamore-drive" room.drive
    rm english.lang
done

fails_saying "needs OpenGL 3.3" env MESA_GL_VERSION_OVERRIDE=3.0 "$build/vellamore-drive" shot.drive
