#!/usr/bin/env bash
# Runs a command against a throwaway PostgreSQL server of its own that speaks TLS: a certificate
# authority and a server certificate for "localhost" are made with openssl, the server listens on
# 127.0.0.1 on a free port, in a temporary folder that is removed afterwards.
#   VTR_TEST_PGSQL     the connection line (host=localhost, password of a role made here)
#   VTR_TEST_TLS_DIR   ca.crt (signed the server's certificate) and other-ca.crt (did not)
# Exits 77 (skipped) when no such server can be started here (no root, no server packages).
set -uo pipefail

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: a server of its own is started as the postgres user, which needs root" >&2
    exit 77
fi
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
if [[ -z "$bin" ]] || ! command -v openssl >/dev/null; then
    echo "skipped: needs the PostgreSQL server packages and openssl" >&2
    exit 77
fi
work=$(mktemp -d /tmp/vtr-tls.XXXXXX)
chmod 755 "$work"
cleanup() {
    runuser -u postgres -- "$bin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
set -e

caller=$PWD
cd "$work"
subject() { openssl req -new -nodes -newkey rsa:2048 -keyout "$1.key" -subj "/CN=$2" -out "$1.csr" 2>/dev/null; }
for ca in ca other-ca; do
    openssl req -x509 -new -nodes -newkey rsa:2048 -days 2 -keyout "$ca.key" -subj "/CN=Vantrel test $ca" \
        -out "$ca.crt" 2>/dev/null
done
subject server localhost
printf 'subjectAltName=DNS:localhost\n' >server.ext
openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile server.ext \
    -out server.crt 2>/dev/null
chown postgres server.key server.crt
chmod 600 server.key

password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir data && chown postgres data
runuser -u postgres -- "$bin/initdb" -D "$work/data" -E UTF8 --auth-local=trust --auth-host=scram-sha-256 \
    >/dev/null
cat >>data/postgresql.conf <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$work/data'
ssl = on
ssl_cert_file = '$work/server.crt'
ssl_key_file = '$work/server.key'
CONF
runuser -u postgres -- "$bin/pg_ctl" -D "$work/data" -l "$work/data/server.log" -w start >/dev/null
runuser -u postgres -- psql -q -h "$work/data" -p "$port" -d postgres -v ON_ERROR_STOP=1 -v pw="$password" <<'SQL' >/dev/null
SELECT format('CREATE ROLE vantreluser LOGIN PASSWORD %L', :'pw') \gexec
CREATE DATABASE "Vantrel_JXC" OWNER vantreluser ENCODING 'UTF8' TEMPLATE template0;
SQL
set +e
cd "$caller"
export VTR_TEST_PGSQL="host=localhost port=$port user=vantreluser password=$password dbname=Vantrel_JXC"
export VTR_TEST_TLS_DIR="$work"
export VTR_TEST_DB=pgsql
"$@"
