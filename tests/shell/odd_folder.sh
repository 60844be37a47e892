#!/usr/bin/env bash
# A checkout in a folder whose name holds an apostrophe, a dollar sign and backticks, each of which means something to a
# shell, builds, and builds once: the next build has nothing to do.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
checkout="$scratch/it's \$HOME \`false\`"
mkdir "$checkout"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$checkout"
cd "$checkout"

cmake --preset default -DVELLAMORE_BAKE_CACHE="$scratch/cache" >/dev/null
# A file that includes the checkout's headers, and the smallest group of pictures with the tool that bakes it.
targets=(CMakeFiles/formats.dir/src/platform/formats/room_map.cpp.o data/art/ending.sprites)
built=$(ninja -C build -j 4 "${targets[@]}") || { echo "the first build failed:" && tail -n 5 <<<"$built" && exit 1; }
# Each build looks into the globbed folders first, and must find nothing else to do.
redone=$(ninja -C build -j 4 "${targets[@]}" | grep '^\[' | grep -v 'Re-checking globbed directories' || true)
[[ -z $redone ]] || { echo "the second build did more:" && echo "$redone" && exit 1; }
