#!/bin/bash
# Bakes one score or effect recipe into an Ogg file; docs/sound.md describes both.
#
#     sound.sh SOURCE OUTPUT SOUND_FONT [CACHE_FOLDER]

set -euo pipefail
shopt -s inherit_errexit
export LC_ALL=C

readonly source_file=$1 output=$2 sound_font=$3 cache=${4:-}
readonly rate=44100
readonly peak_ceiling=-5 # dB; leaves room for the encoder's overshoot, and for the music and a tap
tools=$(dirname "${BASH_SOURCE[0]}")
work=$(mktemp -d)

finish() {
    local status=$?
    rm -rf "$work"
    ((status == 0)) || echo "$source_file: error: this sound could not be baked" >&2
}
trap finish EXIT

fail() {
    echo "$source_file: $*" >&2
    exit 1
}

calc() { awk "BEGIN { printf \"%.6f\", ($*) }"; }

# No random dither, so one source always gives the same bytes.
sox() { command sox -R -D -V1 "$@"; }

# What a source may set.
seconds='' looped=false target_lufs='' reverberance=0 wet_db=0
length() { seconds=$1; }
loop() { seconds=${1:-} looped=true; }
loudness() { target_lufs=$1; }
room() { reverberance=$1 wet_db=$2; }

# play_abc SCORE WAV
play_abc() {
    local report
    # The converter shrugs off a wrong bar or an unknown sign, so its warnings count as errors.
    report=$(abc2midi "$1" -o "$work/score.mid" 2>&1) || fail "$report"
    [[ $report != *Error* && $report != *Warning* && -s $work/score.mid ]] || fail "$report"
    fluidsynth -niq -f /dev/null -R 0 -C 0 -g 0.3 -r $rate -O float -o synth.dynamic-sample-loading=1 \
        -F "$2" "$sound_font" "$work/score.mid"
}

mix_score() {
    local setting values
    target_lufs=-23
    while read -r _ setting values; do
        [[ $setting =~ ^(length|loop|loudness|room)$ ]] || fail "unknown setting: $setting"
        read -ra values <<<"$values"
        "$setting" "${values[@]}"
    done < <(awk '$1 == "%bake"' "$source_file")
    if $looped; then
        awk -v length_file="$work/length" -f "$tools/sound_perform.awk" "$source_file" >"$work/performed.abc"
        seconds=$(<"$work/length")
        play_abc "$work/performed.abc" "$work/dry.wav"
    else
        play_abc "$source_file" "$work/dry.wav"
    fi
}

mix_recipe() {
    target_lufs=-21
    source "$tools/sound_recipe.sh"
    source "$source_file"
    mix_layers "$work/dry.wav"
}

# Adds the room and cuts the sound to its length. What rings on past the end of a loop is laid over its start.
shape() {
    local samples lead_in=0 tail=6 effects=(highpass 30)
    samples=$(calc "int($seconds * $rate + 0.5)")
    samples=${samples%.*}
    ((reverberance == 0)) || effects+=(reverb "$reverberance" 55 100 100 12 "$wet_db")
    # The encoder smears an attack at the very edge of a file, so a loop is joined just before its first beat.
    if $looped; then lead_in=0.04; fi
    sox "$work/dry.wav" "$work/wet.wav" gain -n -15 pad $lead_in "$(calc "$seconds + $tail")" \
        trim 0 "$(calc "$seconds + $tail")" "${effects[@]}"
    if $looped; then
        local rounds=() start
        for ((start = 0; start < samples + tail * rate - 1; start += samples)); do
            sox "$work/wet.wav" "$work/round$start.wav" trim "${start}s" "${samples}s"
            rounds+=(-v 1 "$work/round$start.wav")
        done
        sox -m "${rounds[@]}" "$work/shaped.wav"
    else
        sox "$work/wet.wav" "$work/shaped.wav" trim 0 "${samples}s" \
            fade h 0.001 -0 "$(calc "$seconds < 4 ? $seconds / 5 : 0.8")"
    fi
}

# Brings the sound to its loudness, or as near as its highest peak allows, and encodes it.
encode() {
    local lufs peak gain stride=$((${seconds%.*} < 20 ? 6 : 24))
    # The two filters are the K-weighting of ITU-R BS.1770. Every few samples are enough to measure power by.
    lufs=$(sox "$work/shaped.wav" -t dat -r $((48000 / stride)) - gain -6 rate -m 48000 \
        biquad 1.53512485958697 -2.69169618940638 1.19839281085285 1 -1.69065929318241 0.73248077421585 \
        biquad 1 -2 1 1 -1.99004745483398 0.99007225036621 downsample $stride |
        awk -f "$tools/sound_loudness.awk") || fail "it is silent"
    peak=$(sox "$work/shaped.wav" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
    gain=$(calc "$target_lufs - ($lufs + 6)")
    gain=$(calc "$gain + $peak > $peak_ceiling ? $peak_ceiling - ($peak) : $gain")
    sox "$work/shaped.wav" -C 5 --comment '' "$1" gain "$gain"
}

# Readers never see half a file.
publish() {
    mkdir -p "$(dirname "$2")"
    cp "$1" "$2.$$"
    mv "$2.$$" "$2"
}

inputs=("$source_file" "$tools/sound.sh" "$tools/sound_loudness.awk")
if [[ $source_file == *.abc ]]; then
    inputs+=("$tools/sound_perform.awk")
else
    inputs+=("$tools/sound_recipe.sh" "$tools/sound_synth.awk")
fi
key=$({ cat "${inputs[@]}"; stat -Lc '%n %s' "$sound_font"; } | sha256sum)
cached=$cache/sound/${key%% *}.ogg
if [[ $cache && -f $cached ]]; then
    publish "$cached" "$output"
    exit
fi

if [[ $source_file == *.abc ]]; then mix_score; else mix_recipe; fi
[[ $seconds ]] || fail "it sets neither a length nor a loop"
shape
encode "$work/baked.ogg"
publish "$work/baked.ogg" "$output"
[[ -z $cache ]] || publish "$work/baked.ogg" "$cached"
