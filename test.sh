#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests. It needs no display and no sound card.
# Arguments go to ctest: ./test.sh -R chapter2
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh tools/packages.txt tools/test-packages.txt
cmake --preset default -DCMAKE_REQUIRE_FIND_PACKAGE_GTest=ON
cmake --build build
ctest --test-dir build -j "$(nproc)" --output-on-failure --no-tests=error "$@"
