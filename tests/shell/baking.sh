#!/usr/bin/env bash
# A broken source fails the bake and is named, and a change bakes only what depends on it.
set -euo pipefail
build=$1
sound_script=$PWD/tools/bake/sound.sh
sound_font=$(sed -n 's/^VELLAMORE_SOUND_FONT:FILEPATH=//p' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
cd "$scratch"
trap 'rm -rf "$scratch"' EXIT

bake_art() { "$build/vellamore-bake" art art out/art.sprites cache art.d; }
svg() { echo "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'>$1</svg>"; }

# fails_naming FILE CONTENT COMMAND...
fails_naming() {
    echo "$2" >"$1"
    if message=$("${@:3}" 2>&1); then echo "the broken $1 was accepted: $2" && exit 1; fi
    grep -qF "$(basename "$1")" <<<"$message" || { echo "$1 is not named in: $message" && exit 1; }
    rm "$1"
}

mkdir -p art/a
fails_naming art/spr_bad.svg "<svg viewBox='0 0 9 9'><g></svg>" bake_art
fails_naming art/spr_bad.svg "$(svg "<use href='#nowhere'/>")" bake_art
fails_naming art/spr_bad.svg "$(svg "<cirlce r='9'/>")" bake_art
fails_naming art/spr_bad.svg "$(svg "<circle r='9' data-frame='0,1'/>")" bake_art
svg "<g data-part='arm'><circle r='9'/></g>" >art/spr_rig.svg
fails_naming art/spr_rig.clips.json '{"wave": ' bake_art
fails_naming art/spr_rig.clips.json '{"wave": {"frames": 9, "parts": {"leg": {"x": 1}}}}' bake_art
fails_naming art/spr_rig.clips.json '{"wave": {"frames": 9, "part": {"arm": {"x": 1}}}}' bake_art
fails_naming art/a/spr_rig.svg "$(svg "<circle r='9'/>")" bake_art
fails_naming bad.tmx '<map width="9" height="9"' "$build/vellamore-bake" room bad.tmx out/bad.tmx
fails_naming snd_bad.abc 'not a score' bash "$sound_script" snd_bad.abc out/bad.ogg "$sound_font"

svg "<circle id='dot' r='5'/>" >art/shapes.svg
svg "<use href='shapes.svg#dot'/>" >art/spr_dot.svg
bake_art
grep -q shapes.svg art.d
before=$(ls cache/pictures | wc -l)
svg "<circle id='dot' r='7'/>" >art/shapes.svg
bake_art
(($(ls cache/pictures | wc -l) == before + 1))
