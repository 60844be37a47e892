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

# Where userdata/ cannot be made or entered (a file or a link in its place, a folder without permission), the game still
# starts, and its note on saves names the folder, where a player who started this from a file manager sees it.
if ! mkdir -p userdata 2>/dev/null || [[ ! -d userdata || ! -r userdata || ! -w userdata || ! -x userdata ]]; then
    echo "The game cannot save in $PWD/userdata: it plays on, and says so."
fi
exec build/vellamore userdata
