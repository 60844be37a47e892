# Prints a score with its %perform lines worked into every bar, and writes its length in seconds to `length_file`.
# Fails unless each voice has as many bars as the performance.

function fail(message) {
    print message > "/dev/stderr"
    failed = 1
    exit 1
}

function end_voice() {
    if (voices && bar != bars) fail("voice " voices " has " bar " bars, and the performance " bars)
}

# The synthesiser's level goes with the square of the velocity.
function velocity(written,    played) {
    played = int(written * 10 ^ (decibels[bar] / 40) + 0.5)
    return played > 127 ? 127 : played
}

function play_bar(notes) {
    bar++
    print "%%MIDI beat", velocity(beat[3]), velocity(beat[4]), velocity(beat[5]), beat[6]
    if (voices == 1) {
        bar_tempo = int(tempo * pace[bar] / 100 + 0.5)
        notes = "[Q:1/4=" bar_tempo "] " notes
        if (bar_tempo) seconds += quarters * 60 / bar_tempo
    }
    print notes "|"
}

$1 == "%perform" {
    for (i = 2; i <= NF && $i != "%"; i++) {
        if ($i !~ /^[-+]?[0-9.]+(@[0-9]+)?$/) fail("not a bar's level and pace: " $i)
        pace[++bars] = split($i, mark, "@") > 1 ? mark[2] : 100
        decibels[bars] = mark[1]
    }
}

/^Q:1\/4=/ { tempo = substr($0, 7) }
/^M:/ && split(substr($0, 3), metre, "/") == 2 { quarters = 4 * metre[1] / metre[2] }
/^V:/ { end_voice(); voices++; bar = 0; split("%%MIDI beat 80 80 80 1", beat) }
/^%%MIDI beat / { split($0, beat) }
/^%/ || !/\|/ { print; next }

{
    count = split($0, written, "|")
    if (written[count] !~ /^ *$/) fail("a line must end with its bar: " $0)
    for (i = 1; i < count; i++) {
        if (written[i] !~ /^ *Z[0-9]+ *$/) play_bar(written[i])
        else for (rests = substr(written[i], index(written[i], "Z") + 1) + 0; rests > 0; rests--) play_bar("Z")
    }
}

END {
    if (failed) exit 1
    end_voice()
    if (!seconds) fail("a performance needs a metre and a tempo, such as M:3/4 and Q:1/4=80")
    printf "%.6f", seconds > length_file
}
