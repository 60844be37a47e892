#!/usr/bin/env bash
# run_script.sh DRIVE SCRIPT FOLDER: plays a script once for each of its seeds, in a folder that starts empty and keeps
# the saves, the log and the screenshots.
set -euo pipefail
drive=$1 script=$2 folder=$3
seeds=$(sed -n 's/^# seeds: //p' "$script")
system=$(sed -n 's/^# system: //p' "$script")

for seed in ${seeds:-1}; do
    rm -rf "$folder"
    mkdir -p "$folder"
    echo "seed $seed"
    (cd "$folder" && "$drive" --seed "$seed" --system "${system:-linux}" --log debug.log "$script")
done
