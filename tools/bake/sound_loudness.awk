# Prints the gated loudness (ITU-R BS.1770) of K-weighted stereo samples in SoX's text format, in LUFS.
# Fails on silence.

function gated_mean(gate,    i, sum, count) {
    for (i = 0; i < blocks; i++) if (block[i] > gate) { sum += block[i]; count++ }
    if (!count) exit 1
    return sum / count
}

/^; Sample Rate/ { tenth = $4 / 10 }
!/^;/ { energy[int(samples / tenth)] += $2 * $2 + $3 * $3; samples++ }

END {
    # Blocks of 0.4 s begin every 0.1 s. A shorter sound is one block.
    blocks = int(samples / tenth) - 3
    if (blocks < 1) blocks = 1
    for (i = 0; i < blocks; i++) block[i] = (energy[i] + energy[i + 1] + energy[i + 2] + energy[i + 3]) / (4 * tenth)
    printf "%.2f\n", -0.691 + 10 * log(gated_mean(gated_mean(1e-10) / 10)) / log(10)
}
