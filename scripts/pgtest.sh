#!/usr/bin/env bash
# Starts a private PostgreSQL cluster on 127.0.0.1 for the tests: its own data
# folder (under $TMPDIR, /tmp by default) and a free port, run as a non-root
# user. Prints the variables the tests read; stop it with `pgtest.sh stop DIR`.
set -euo pipefail

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$PGBIN" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }

run_as() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

if [ "${1:-}" = "stop" ]; then
    dir=$2
    [ -d "$dir/data" ] && run_as "$PGBIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    exit 0
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/orvsql-pg.XXXXXX")
chmod 755 "$dir"
[ "$(id -u)" -eq 0 ] && chown postgres "$dir"
password="orvtest-$RANDOM$RANDOM"
printf '%s\n' "$password" > "$dir/pw"
[ "$(id -u)" -eq 0 ] && chown postgres "$dir/pw"
run_as "$PGBIN/initdb" -D "$dir/data" -U sa --pwfile="$dir/pw" -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1

port=""
for candidate in $(seq 55432 55532); do
    if ! (echo >/dev/tcp/127.0.0.1/$candidate) 2>/dev/null; then
        if run_as "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
            -o "-c listen_addresses=127.0.0.1 -p $candidate -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c autovacuum=off -c max_connections=300" \
            start >/dev/null 2>&1; then
            port=$candidate
            break
        fi
    fi
done
[ -n "$port" ] || { echo "could not start PostgreSQL" >&2; cat "$dir/server.log" >&2; exit 1; }

echo "export ORVSQL_PG_DIR=$dir"
echo "export ORVSQL_TEST_PG_HOST=127.0.0.1:$port"
echo "export ORVSQL_TEST_PG_USER=sa"
echo "export ORVSQL_TEST_PG_PASSWORD=$password"
echo "export ORVSQL_TEST_PG_REQUIRED=1"
