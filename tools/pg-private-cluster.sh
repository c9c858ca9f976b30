#!/usr/bin/env bash
# A throwaway PostgreSQL cluster of its own, for the tests that stop and restart the server (they
# must not pull the shared test server away from the other tests).
#   pg-private-cluster.sh create NAME   prints "VERSION NAME" and then the connection line
#   pg-private-cluster.sh drop NAME
# Needs root or sudo and the PostgreSQL server packages.
set -euo pipefail

as_postgres() {
    if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else sudo -n -u postgres "$@"; fi
}
as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo -n "$@"; fi
}

cmd=${1:?create or drop}
name=${2:?cluster name}
command -v pg_createcluster >/dev/null || { echo "PostgreSQL server packages are not installed" >&2; exit 1; }
version=$(ls /usr/lib/postgresql | sort -V | tail -n1)

case "$cmd" in
create)
    as_root pg_createcluster --start-conf=manual "$version" "$name" >/dev/null
    as_root pg_ctlcluster "$version" "$name" start
    port=$(pg_lsclusters --no-header | awk -v v="$version" -v n="$name" '$1==v && $2==n {print $3}')
    for _ in $(seq 1 30); do
        as_postgres pg_isready -q -h 127.0.0.1 -p "$port" && break
        sleep 0.5
    done
    password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
    as_postgres psql -q -p "$port" -v ON_ERROR_STOP=1 -v pw="$password" <<'SQL' >/dev/null
SELECT format('CREATE ROLE vantreluser LOGIN PASSWORD %L', :'pw') \gexec
CREATE DATABASE "Vantrel_JXC" OWNER vantreluser ENCODING 'UTF8' TEMPLATE template0;
SQL
    echo "$version $name"
    echo "host=127.0.0.1 port=$port user=vantreluser password=$password dbname=Vantrel_JXC"
    ;;
drop)
    as_root pg_dropcluster --stop "$version" "$name"
    ;;
*)
    echo "usage: $0 create|drop NAME" >&2
    exit 2
    ;;
esac
