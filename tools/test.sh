#!/usr/bin/env bash
# Installs what is missing, builds, starts PostgreSQL on loopback and runs the whole test suite
# through CTest: every database test runs on SQLite and again on PostgreSQL.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" --test
VTR_BUILD_DIR="$root/build-test" "$root/tools/build.sh" Debug -DVTR_UNITY=ON
if conn=$("$root/tools/pg-test-server.sh" | tail -n1); then
    export VTR_TEST_PGSQL="$conn"
else
    echo "PostgreSQL could not be started: the *_pgsql tests will be skipped" >&2
fi
cd "$root/build-test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 "$@"
