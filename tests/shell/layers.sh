#!/usr/bin/env bash
# A layer includes only itself and those below it, and only the platform touches the machine.
set -euo pipefail

allowed=
status=0
for layer in platform runtime play story frontend services app; do
    allowed+="${allowed:+|}$layer"
    if grep -rnE '^#include "[a-z]+/' "src/$layer" | grep -vE "#include \"($allowed)/"; then status=1; fi
done
machine='SDL|epoxy|GL/|AL/|ft2build|filesystem|fstream|cstdio|chrono|ctime|unistd'
if grep -rnE "^#include <($machine)" src --exclude-dir=platform; then status=1; fi
exit $status
