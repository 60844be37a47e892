#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Saves and the debug log go to userdata/.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh tools/packages.txt
if [[ ! -f build/build.ninja ]]; then
    echo "The first build also bakes every picture and sound, and takes a few minutes."
    cmake --preset default
fi
cmake --build build --target vellamore

mkdir -p userdata
cd userdata
exec ../build/vellamore
