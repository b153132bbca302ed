# Sourced by the scripts that run the tests, from the source root with ROOT
# set: the tests' scratch space (data folders, SQLite files, the PostgreSQL
# cluster) lives in memory where there is a tmpfs, since on a disk the
# databases' syncs take most of the tests' time; a private PostgreSQL runs
# in it. Both go when the script exits.
scratch=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi
export TMPDIR=$(mktemp -d "$scratch/orvsql-test.XXXXXX")
chmod 755 "$TMPDIR" # the cluster runs as postgres when the script runs as root
trap 'if [ -n "${ORVSQL_PG_DIR:-}" ]; then bash "$ROOT/scripts/pgtest.sh" stop "$ORVSQL_PG_DIR"; fi; rm -rf "$TMPDIR"' EXIT
export ORVSQL_HOME=$(mktemp -d "$TMPDIR/home.XXXXXX")
eval "$(bash scripts/pgtest.sh)"
