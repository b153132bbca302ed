#!/usr/bin/env bash
# Creates the login role and the database that the clinic's workstations
# share, on the PostgreSQL server of this computer.
#
#   scripts/pg-create-db.sh [database] [role]        defaults: orvsql sa
#
# Run it as root or as a user who may use sudo: the commands then run as the
# server's own account, postgres. With PGHOST (and PGPORT, PGUSER,
# PGPASSWORD) set, they go to that server as that administrator instead.
# The role's password is asked twice on the terminal, or read from the
# variable ORVSQL_ROLE_PASSWORD; it never appears on a command line. A role
# or database that exists already is left as it is.
set -euo pipefail

db=${1:-orvsql}
role=${2:-sa}
# The names the program accepts (letters, digits, '_', and '-' in a database).
[[ $db =~ ^[A-Za-z0-9_][A-Za-z0-9_-]{0,62}$ ]] || { echo "not a database name OrvSql accepts: $db" >&2; exit 2; }
[[ $role =~ ^[A-Za-z_][A-Za-z0-9_]{0,62}$ ]] || { echo "not a role name: $role" >&2; exit 2; }

as_admin() {
    if [ -n "${PGHOST:-}" ] || [ "$(id -un)" = postgres ]; then
        "$@"
    elif [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        sudo -u postgres "$@"
    fi
}

# Runs SQL read from standard input on the server's own database, with the
# role and database names as psql variables.
admin_sql() {
    as_admin psql -X -q -t -A -v ON_ERROR_STOP=1 -v role="$role" -v db="$db" -d postgres
}

role_exists=$(admin_sql <<<"SELECT 1 FROM pg_roles WHERE rolname = :'role';")
if [ -z "$role_exists" ]; then
    password=${ORVSQL_ROLE_PASSWORD:-}
    if [ -z "$password" ]; then
        read -r -s -p "Password of role $role: " password
        echo
        read -r -s -p "Again: " again
        echo
        [ "$password" = "$again" ] || { echo "the two passwords differ" >&2; exit 1; }
    fi
    [ -n "$password" ] || { echo "an empty password is not accepted" >&2; exit 1; }
    literal=${password//\'/\'\'}
    printf "CREATE ROLE :\"role\" LOGIN PASSWORD '%s';\n" "$literal" | admin_sql
    echo "role $role created"
else
    echo "role $role exists: left as it is"
fi

db_exists=$(admin_sql <<<"SELECT 1 FROM pg_database WHERE datname = :'db';")
if [ -z "$db_exists" ]; then
    as_admin createdb --owner="$role" --encoding=UTF8 --template=template0 "$db"
    echo "database $db created, owned by $role"
else
    echo "database $db exists: left as it is"
fi

cat <<EOF

On each workstation, in the data folder (\$ORVSQL_HOME, by default ~/.local/share/orvsql):
  OrvSql_Server.ini   line 1: this server as host or host:port, line 2: $db
                      (or the server dialog: the "DB" panel of the main window)
  OrvSql.ini          line 1: the password of $role (chmod 600 OrvSql.ini)
  orvsql.conf         [database] login_id=$role   (sa is the default)
The server must accept the workstations: listen_addresses in postgresql.conf,
and a "host $db $role <clinic network> scram-sha-256" line in pg_hba.conf.
EOF
