#!/usr/bin/env bash
# A few fixed seeds of the soak. The script of a game that got stuck stays in played/soak.
set -euo pipefail
mkdir -p "$1/played/soak"
cd "$1/played/soak"
"$1/vellamore-soak" --seeds 1-16
