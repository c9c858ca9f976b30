#!/usr/bin/env bash
# Runs a command against a throwaway PostgreSQL cluster that it may stop and restart:
# VTR_TEST_PGSQL holds the connection line, VTR_TEST_PG_CLUSTER "VERSION NAME", VTR_TEST_DB=pgsql.
# Exits 77 (skipped) when no such cluster can be made here (no rights, no server packages).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
name="vtr_private_$$"

if [[ $(id -u) -ne 0 ]] && ! sudo -n true 2>/dev/null; then
    echo "skipped: restarting a PostgreSQL server needs root or sudo" >&2
    exit 77
fi
if ! out=$("$here/pg-private-cluster.sh" create "$name" 2>&1); then
    echo "skipped: no PostgreSQL cluster of its own could be made: $out" >&2
    "$here/pg-private-cluster.sh" drop "$name" >/dev/null 2>&1 || true
    exit 77
fi
trap '"$here/pg-private-cluster.sh" drop "$name" >/dev/null 2>&1 || true' EXIT
export VTR_TEST_PG_CLUSTER="$(sed -n 1p <<<"$out")"
export VTR_TEST_PGSQL="$(sed -n 2p <<<"$out")"
export VTR_TEST_DB=pgsql
"$@"
