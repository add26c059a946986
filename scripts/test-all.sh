#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the fuzz
# targets for a bounded minute each, the core tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole suite (core, windows, end to end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

echo "== fuzzing"
bash fuzz/run.sh build-fuzz

echo "== core tests under ASan + UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESPRIA_CORE_ONLY=ON -DVESPRIA_SANITIZE=ON >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j2

echo "== all tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure
