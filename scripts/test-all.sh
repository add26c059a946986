#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the fuzz
# targets for a bounded minute each, the core and sync tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the whole suite (core,
# windows, end to end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

echo "== fuzzing"
bash fuzz/run.sh build-fuzz

echo "== core tests under ASan + UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESPRIA_CORE_ONLY=ON -DVESPRIA_SANITIZE=ON >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j2

# The sync engine keeps several requests out at once: its tests (against a
# server of their own in the same process) run under the sanitizers too.
echo "== sync tests under ASan + UBSan"
cmake -S . -B build-asan-sync -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESPRIA_SANITIZE=ON >/dev/null
cmake --build build-asan-sync --target sync_tests sync_local_tests
ctest --test-dir build-asan-sync --output-on-failure -j2 -R '^sync\.' -E 'Servers/|sync\.cli\.'

echo "== all tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure
