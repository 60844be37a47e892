# The words that an effect recipe is written in; sound.sh reads this file and then the recipe.
# Each adds one layer. It starts at AT seconds, peaks at DB, and passes through any SoX effects that end the line.

layers=()

# add_layer AT DB [EFFECT...], from $work/layer.wav
add_layer() {
    local file=$work/layer${#layers[@]}.wav
    sox "$work/layer.wav" -b 32 "$file" gain -n -20 "${@:3}" channels 2 gain -n "$(calc "$2 - 24")" pad "$1"
    layers+=(-v 1 "$file")
}

# synthesise VOICE SECONDS PITCH SHAPE [AWK_OPTION...], into $work/layer.wav
synthesise() {
    # Long layers are wind, water and insects, with nothing above 8 kHz: half the rate halves their baking time.
    local own_rate=$((${2%.*} < 4 ? rate : rate / 2))
    printf 'function pitch(t, x) { return %s }\nfunction shape(t, x) { return %s }\n' "$3" "$4" >"$work/curves.awk"
    awk -v voice="$1" -v seconds="$2" -v rate=$own_rate -v seed=${#layers[@]} "${@:5}" \
        -f "$tools/sound_synth.awk" -f "$work/curves.awk" | sox -t dat - -b 32 -r $rate "$work/layer.wav"
}

# tone AT DB SECONDS HZ SHAPE: a pure voice that may glide
tone() {
    synthesise tone "$3" "$4" "$5"
    add_layer "$1" "$2" "${@:6}"
}

# hiss AT DB SECONDS HZ Q SHAPE: a band of noise, narrower as Q grows
hiss() {
    synthesise hiss "$3" "$4" "$6" -v q="$5"
    add_layer "$1" "$2" "${@:7}"
}

# strike AT DB SECONDS "HZ HZ ...": a struck body that rings out at these pitches
strike() {
    synthesise strike "$3" 0 1 -v body="$4"
    add_layer "$1" "$2" "${@:5}"
}

# rasp AT DB SECONDS PER_SECOND UNEVEN "HZ HZ ..." Q SHAPE: a run of tiny blows on a body. Slow it is a ratchet,
# fast a creak or a croak, and with UNEVEN at 1 a crackle.
rasp() {
    synthesise rasp "$3" "$4" "$8" -v uneven="$5" -v body="$6" -v q="$7"
    add_layer "$1" "$2" "${@:9}"
}

# bubbles AT DB SECONDS PER_SECOND HZ SHAPE: water, as bubbles of about that pitch
bubbles() {
    synthesise bubbles "$3" "$5" "$6" -v per_second="$4"
    add_layer "$1" "$2" "${@:7}"
}

# notes AT DB INSTRUMENT "ABC": notes from the sound font, in C, a tenth of a second to the unit
notes() {
    local -A programs=([celesta]=8 [glockenspiel]=9 [music_box]=10 [marimba]=12 [bells]=14 [pizzicato]=45 [harp]=46
        [timpani]=47 [strings]=49 [choir]=52 [kalimba]=108)
    [[ -v programs[$3] ]] || fail "unknown instrument: $3"
    printf 'X:1\nT:notes\nM:none\nL:1/8\nQ:1/4=300\nK:C\n%%%%MIDI program %s\n%%%%MIDI beat 80 80 80 1\n%s\n' \
        "${programs[$3]}" "$4" >"$work/notes.abc"
    play_abc "$work/notes.abc" "$work/layer.wav"
    add_layer "$1" "$2" "${@:5}"
}

# Effects that place a layer to one side.
readonly left='remix 1v1 1v0.45' right='remix 1v0.45 1v1'

mix_layers() {
    ((${#layers[@]} > 0)) || fail "it has no layer"
    if ((${#layers[@]} == 3)); then sox "${layers[@]}" "$1"; else sox -m "${layers[@]}" "$1"; fi
}
