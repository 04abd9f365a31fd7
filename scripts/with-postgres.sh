#!/usr/bin/env bash
# with-postgres.sh COMMAND [ARGS...]
# Starts a throwaway PostgreSQL 15 cluster on 127.0.0.1, runs COMMAND with
# QV_TEST_PG set to a connection string for it, then stops and removes the
# cluster whatever the outcome. Run as root, the server runs as "postgres".
set -euo pipefail

PGBIN=${PGBIN:-$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)}
if [ -z "$PGBIN" ] || [ ! -x "$PGBIN/initdb" ]; then
  echo "with-postgres: PostgreSQL 15 não está instalado (scripts/install-deps.sh)" >&2
  exit 1
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-pg.XXXXXX")
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || useradd --system --no-create-home postgres
  chown postgres "$WORK"
  RUNAS=(runuser -u postgres --)
fi
chmod 700 "$WORK"

# A free port: ask the kernel for one.
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
PASS=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)

cleanup() {
  "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$WORK/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

echo "$PASS" > "$WORK/pw"; chmod 600 "$WORK/pw"
[ "${#RUNAS[@]}" -gt 0 ] && chown postgres "$WORK/pw"
"${RUNAS[@]}" "$PGBIN/initdb" -D "$WORK/data" -U qvtest --pwfile="$WORK/pw" -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$WORK/initdb.log" 2>&1 \
  || { cat "$WORK/initdb.log" >&2; exit 1; }
cat >> "$WORK/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $PORT
unix_socket_directories = '$WORK'
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 256MB
CONF
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$WORK/data" -l "$WORK/server.log" -w -t 60 start >/dev/null \
  || { cat "$WORK/server.log" >&2; exit 1; }
PGPASSWORD="$PASS" psql -h 127.0.0.1 -p "$PORT" -U qvtest -d postgres -qc "CREATE DATABASE quorvent_test" >/dev/null

# The listings' login, set up as the README says ("Utilizador das listagens"):
# the tests' own login is a superuser, under which the listings' road refuses to run.
LPASS=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
PGPASSWORD="$PASS" psql -h 127.0.0.1 -p "$PORT" -U qvtest -d quorvent_test -v ON_ERROR_STOP=1 -q >/dev/null <<SQL
CREATE ROLE qv_listagem LOGIN PASSWORD '$LPASS' NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT;
GRANT CONNECT, TEMPORARY ON DATABASE quorvent_test TO qv_listagem;
ALTER DEFAULT PRIVILEGES FOR ROLE qvtest GRANT USAGE, CREATE ON SCHEMAS TO qv_listagem;
ALTER DEFAULT PRIVILEGES FOR ROLE qvtest GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO qv_listagem;
ALTER DEFAULT PRIVILEGES FOR ROLE qvtest GRANT SELECT ON SEQUENCES TO qv_listagem;
REVOKE EXECUTE ON FUNCTION pg_catalog.pg_terminate_backend(integer, bigint), pg_catalog.pg_cancel_backend(integer) FROM PUBLIC;
SQL

export QV_TEST_PG="Provider=PostgreSQL;Data Source=127.0.0.1:$PORT/quorvent_test;UID=qvtest;UtilizadorListagens=qv_listagem;SenhaListagens=$LPASS;PWD=$PASS"
set +e
"$@"
rc=$?
set -e
exit $rc
