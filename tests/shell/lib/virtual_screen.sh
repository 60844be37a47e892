# Sourced first by a test that plays in a real window: runs the test again on a virtual screen of the size given, and
# leaves it in a scratch folder of its own, `scratch`, with the build folder in `build`.
#     source "$(dirname "$0")/lib/virtual_screen.sh" WIDTHxHEIGHT "$@"
set -euo pipefail
build=$2
if [[ ${3:-} != inside ]]; then
    exec xvfb-run -a -s "-screen 0 ${1}x24" bash "$0" "$build" inside
fi
scratch=$(mktemp -d)
cd "$scratch"
