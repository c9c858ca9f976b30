#!/usr/bin/env bash
# Runs vtr-crashtest on the server named by VTR_TEST_PGSQL (and the cluster VTR_TEST_PG_CLUSTER
# when it is set); exits 77 (skipped) when no server was given.
set -euo pipefail
if [[ -z "${VTR_TEST_PGSQL:-}" ]]; then
    echo "skipped: no PostgreSQL server in VTR_TEST_PGSQL" >&2
    exit 77
fi
crashtest=$1
shift
args=(--pgsql "$VTR_TEST_PGSQL")
if [[ -n "${VTR_TEST_PG_CLUSTER:-}" ]]; then
    args+=(--pg-cluster "$VTR_TEST_PG_CLUSTER")
fi
exec "$crashtest" "${args[@]}" "$@"
