#!/usr/bin/env bash
# Starts a PostgreSQL server on loopback for the tests and prepares role vantreluser and database
# Vantrel_JXC. Prints the connection line for VTR_TEST_PGSQL on its last line of output.
# Needs root or sudo. A new random password is set on every run.
set -euo pipefail

as_postgres() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u postgres -- "$@"
    else
        sudo -u postgres "$@"
    fi
}
as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

if ! command -v pg_lsclusters >/dev/null; then
    echo "PostgreSQL is not installed (tools/install-deps.sh --test installs it)" >&2
    exit 1
fi
cluster=$(pg_lsclusters --no-header | awk 'NR==1 {print $1" "$2}')
if [[ -z "$cluster" ]]; then
    version=$(ls /usr/lib/postgresql | sort -V | tail -n1)
    as_root pg_createcluster "$version" main >/dev/null
    cluster="$version main"
fi
read -r version name <<<"$cluster"
as_root pg_ctlcluster "$version" "$name" start 2>/dev/null || true
port=$(pg_lsclusters --no-header | awk -v v="$version" -v n="$name" '$1==v && $2==n {print $3}')
for _ in $(seq 1 30); do
    as_postgres pg_isready -q -h 127.0.0.1 -p "$port" && break
    sleep 1
done

password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
as_postgres psql -q -p "$port" -v ON_ERROR_STOP=1 -v pw="$password" <<'SQL' >/dev/null
SELECT format('CREATE ROLE vantreluser LOGIN PASSWORD %L', :'pw')
WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vantreluser') \gexec
SELECT format('ALTER ROLE vantreluser LOGIN PASSWORD %L', :'pw') \gexec
SELECT 'CREATE DATABASE "Vantrel_JXC" OWNER vantreluser ENCODING ''UTF8'' TEMPLATE template0'
WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = 'Vantrel_JXC') \gexec
SQL
echo "host=127.0.0.1 port=$port user=vantreluser password=$password dbname=Vantrel_JXC"
