#!/usr/bin/env bash
# A warning stops the developer preset's build, which CI makes, and not the default preset's, which play.sh makes.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo '#warning "as a newer compiler might warn"' >"$scratch/warning.h"

# compiles PRESET: configures the scratch folder with the preset, the warning in every file, and compiles one file.
compiles() {
    cmake --preset "$1" -B "$scratch/folder" -DCMAKE_CXX_FLAGS="-include $scratch/warning.h" >/dev/null
    ninja -C "$scratch/folder" CMakeFiles/formats.dir/src/platform/formats/room_map.cpp.o >/dev/null 2>&1
}

compiles default || { echo "a warning stopped the default preset's build" && exit 1; }
rm -rf "$scratch/folder"
if compiles developer; then echo "a warning did not stop the developer preset's build" && exit 1; fi
# test.sh configures CI's folder with the default preset again, which keeps the setting.
if compiles default; then echo "the default preset took warnings back in the developer's folder" && exit 1; fi
