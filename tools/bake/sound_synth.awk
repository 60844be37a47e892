# Makes one layer of an effect and prints it in SoX's text format. sound_recipe.sh sets the variables and supplies
# the curves pitch(t, x) and shape(t, x), where t is in seconds and x runs from 0 to 1.

# --- What curves are written with ---

# From 0 up to 1 and back, as x runs from 0 to 1; 0 outside.
function arch(x) { return x > 0 && x < 1 ? sin(pi * x) : 0 }

# From 0 to 1, smoothly, as v runs from `from` to `to`.
function rise(v, from, to) {
    v = (v - from) / (to - from)
    return v < 0 ? 0 : v > 1 ? 1 : v * v * (3 - 2 * v)
}

# Full at once, and down to a third after `time` seconds.
function decay(time) { return exp(-now / time) }

# Swings between -1 and 1, evenly.
function wave(hz) { return sin(2 * pi * hz * now) }

# Drifts between -1 and 1, turning about `hz` times a second.
function wander(hz,    step) {
    step = int(now * hz)
    if (!((hz, step) in drift)) drift[hz, step] = noise()
    if (!((hz, step + 1) in drift)) drift[hz, step + 1] = noise()
    return drift[hz, step] + (drift[hz, step + 1] - drift[hz, step]) * rise(now * hz, step, step + 1)
}

# Steady, for a layer that is one second longer than its loop: its two ends overlap at an even power.
function bed() { return now < 1 ? arch(now / 2) : now > seconds - 1 ? arch((seconds - now) / 2) : 1 }

# --- The voices ---

# Our own generator, since each awk's rand() gives other numbers.
function chance() { return (state = state * 16807 % 2147483647) / 2147483647 }
function noise() { return 2 * chance() - 1 }

function read_curves(i) {
    now = i / rate
    hz = pitch(now, i / count)
    level = shape(now, i / count)
}

function make_tone(    i, phase) {
    for (i = 0; i < count; i++) {
        if (i % curve_step == 0) read_curves(i)
        out[i] = level * sin(phase += 2 * pi * hz / rate)
    }
}

# Noise through a state-variable filter, which stays stable while its centre moves.
function make_hiss(    i, g, a, band, low, s1, s2, soft) {
    for (i = 0; i < count; i++) {
        if (i % curve_step == 0) {
            read_curves(i)
            g = sin(pi * hz / rate) / cos(pi * hz / rate)
            a = 1 / (1 + g * (g + 1 / q))
        }
        band = a * (s1 + g * (noise() - s2))
        low = s2 + g * band
        s1 = 2 * band - s1
        s2 = 2 * low - s2
        # A second, gentle filter takes the edge off what is left far above the band.
        out[i] = level * (soft += (band - soft) * 4 * g / (1 + 4 * g))
    }
}

# Adds a dying sine from sample `from` on; `glide` raises its pitch by that share while it lasts.
function ring(from, frequency, loudness, time, glide,    i, span, phase, fall) {
    span = 7 * time * rate
    fall = exp(-1 / (time * rate))
    for (i = 0; i < span && from + i < count; i++) {
        phase += 2 * pi * frequency * (1 + glide * i / span) / rate
        out[from + i] += (loudness *= fall) * sin(phase)
    }
}

# Higher partials are weaker and die sooner. A breath of noise is the moment of contact.
function make_strike(    modes, n, m, i, contact) {
    n = split(body, modes, " ")
    for (m = 1; m <= n; m++) ring(0, modes[m], 1 / m ^ 0.6, seconds / 7 * (modes[1] / modes[m]) ^ 0.5, 0)
    for (i = 0; i < rate / 50 && i < count; i++) out[i] += (contact += (noise() - contact) / 4) * exp(-i * 350 / rate)
}

function make_rasp(    modes, n, m, i, due, blows, w, r, feedback, y, y1, y2) {
    for (i = 0; i < count; i++) {
        if (i % curve_step == 0) read_curves(i)
        if ((due -= hz / rate) > 0) continue
        blows[i] = level * (1 - uneven + uneven * chance() ^ 3)
        due += 1 - uneven - uneven * log(chance())
    }
    n = split(body, modes, " ")
    for (m = 1; m <= n; m++) {
        w = 2 * pi * modes[m] / rate
        r = exp(-w / (2 * q))
        feedback = 2 * r * cos(w)
        y1 = y2 = 0
        for (i = 0; i < count; i++) {
            y = feedback * y1 - r * r * y2 + (i in blows ? blows[i] * (1 + uneven * noise()) : 1e-20)
            y2 = y1
            out[i] += (y1 = y) * sin(w) / m ^ 0.5
        }
    }
}

# A bubble rings for about twenty cycles, and rises in pitch as it nears the surface.
function make_bubbles(    i, frequency) {
    for (i = 0; i < count; i += 1 + int(-log(chance()) * rate / per_second)) {
        read_curves(i)
        frequency = hz * 2 ^ (0.8 * noise())
        ring(i, frequency, level * (0.15 + chance() ^ 2), 9 / frequency, 0.4 + 0.6 * chance())
    }
}

BEGIN {
    pi = atan2(0, -1)
    curve_step = 8
    state = 1 + (seed + 1) * 104729 + int(seconds * 7919)
    for (i = 0; i < 8; i++) chance()
    count = int(seconds * rate)

    if (voice == "tone") make_tone()
    if (voice == "hiss") make_hiss()
    if (voice == "strike") make_strike()
    if (voice == "rasp") make_rasp()
    if (voice == "bubbles") make_bubbles()

    for (i = 0; i < count; i++) if (out[i] * out[i] > peak) peak = out[i] * out[i]
    if (!(peak > 1e-20)) {
        print "a " voice " layer is silent" > "/dev/stderr"
        exit 1
    }
    scale = 0.5 / sqrt(peak)
    print "; Sample Rate " rate "\n; Channels 1"
    # The short ramps at both ends keep a layer from clicking.
    for (i = 0; i < count; i++) {
        printf "0 %.6f\n", out[i] * scale * (i < 20 ? i / 20 : count - i < 200 ? (count - i) / 200 : 1)
    }
}
