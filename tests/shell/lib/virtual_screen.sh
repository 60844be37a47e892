# Sourced first by a test that plays in a real window: runs the test again on a virtual screen of the size given, and
# leaves it in a scratch folder of its own, `scratch`, with the build folder in `build`. Any further arguments go to
# the X server.
#     source "$(dirname "$0")/lib/virtual_screen.sh" WIDTHxHEIGHT "$@" [SERVER ARGUMENTS...]
set -euo pipefail
build=$2
if [[ ${3:-} != inside ]]; then
    exec xvfb-run -a -s "-screen 0 ${1}x24 ${*:3}" bash "$0" "$build" inside
fi
scratch=$(mktemp -d)
cd "$scratch"
