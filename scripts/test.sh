#!/usr/bin/env bash
# Sets up, builds and runs every test headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cd "$build"
ctest --output-on-failure -j"$(nproc)"
