#!/usr/bin/env bash
# Installs what is missing, builds Vespria and starts it. The notes live in
# VESPRDAT/ under the directory it is started from (here: the repository).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vespria
exec ./build/shell/vespria "$@"
