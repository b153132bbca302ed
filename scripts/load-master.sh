#!/usr/bin/env bash
# Loads a CSV file into one of the master tables a clinic delivers from
# outside (README, "Master data from outside"), on the database the program
# uses: the embedded SQLite file or the PostgreSQL server named in the data
# folder ($ORVSQL_HOME, by default ~/.local/share/orvsql).
#
#   scripts/load-master.sh TABLE FILE.csv          load the file
#   scripts/load-master.sh --print TABLE FILE.csv  print the command, run nothing
#   scripts/load-master.sh --columns TABLE         list the table's columns
#
# TABLE: medi, dis, johap, post or automedi. The file is UTF-8, comma
# separated, with a header row naming the columns it holds (in any order;
# the columns it lacks take their defaults). Every row goes in, or none: a
# value the column cannot take, a row whose key is stored already or a row
# short of fields stops the load with the database's message.
#
# The connection is the program's: OrvSql_Server.ini (line 1 the server,
# "(local)" for the embedded database, line 2 the database), the role from
# orvsql.conf ([database] login_id, default sa) and its password from line 1
# of OrvSql.ini, handed to psql in PGPASSWORD, never on a command line.
set -euo pipefail

usage() {
    sed -n '7,9p' "$0" | sed 's/^# *//' >&2
    exit 2
}

# The columns of each table: name, type as the schema makes it, and what the
# load does with it: must (the header names it), key (never blank), upper
# (stored upper-case), point (classification code: a point after the third
# character), digits (a hyphen taken out), date (YYYYMMDD), 1-3 (the
# numbers allowed), program (kept by the program: not loaded).
catalogue() {
    case $1 in
    medi) cat <<'EOF'
ymd_t varchar(8) must,key,date
code_t varchar(10) must,key
codey_t varchar(10) must,upper
nmk_t varchar(100) must
nme_t varchar(100)
bunhounung_i smallint
bunsungbun_t varchar(10)
nmoffice_t varchar(30)
unitmeyak_t varchar(15)
unitjoje_t varchar(15)
jogunjoje_t varchar(10)
jogunchonggu_t varchar(10)
jegojukjungsu_s double_precision
deche_i smallint
junmun_i smallint
mymedi_i smallint
bunbohum_i smallint must
bunhakjang_i smallint
bunwonnewe_i smallint
bunchonggu_i smallint must
bunilban_i smallint
bunmayak_i smallint
priceje_s double_precision must
priceheng_s double_precision
priceil_s double_precision
pricesan_s double_precision
priceja_s double_precision
pricegan_s double_precision
codemediadd1_t varchar(10)
codemediadd2_t varchar(10)
codemediadd3_t varchar(10)
codedisadd1_t varchar(10) upper
codedisadd2_t varchar(10) upper
askgigan_s double_precision
askweek_s double_precision
askmonth_s double_precision
agewt_i smallint
agewtcount_i smallint program
dursw_t varchar(1) upper
durage_i smallint
duragesw_i smallint
EOF
        ;;
    dis) cat <<'EOF'
code_t varchar(10) must,key,upper,point
codemy_t varchar(10)
nmk_t varchar(100) must
nme_t varchar(100)
kwa_i smallint
price_l integer
mansung_i smallint
EOF
        ;;
    johap) cat <<'EOF'
code_t varchar(15) must,key,upper
nm_t varchar(50) must
bun_i smallint
EOF
        ;;
    post) cat <<'EOF'
code_t varchar(10) must,key,digits
addr_t varchar(100) must,key
uaddr_t varchar(100)
ucode_t varchar(20)
EOF
        ;;
    automedi) cat <<'EOF'
ymd_t varchar(8) must,key,date
ganada_i smallint must,key,1-3
row_i smallint must,key,1-164
nm_t varchar(100)
codey_t varchar(100) must
priceje_s double_precision must
priceheng_s double_precision
priceil_s double_precision
EOF
        ;;
    *) return 1 ;;
    esac
}

die() {
    echo "load-master: $*" >&2
    exit 1
}

mode=load
case ${1:-} in
--print) mode=print; shift ;;
--columns) mode=columns; shift ;;
esac
table=${1:-}
catalogue "$table" >/dev/null 2>&1 || usage
if [ "$mode" = columns ]; then
    [ $# -eq 1 ] || usage
    catalogue "$table" | awk '{ gsub("_precision", " precision", $2); print $1, $2 }'
    exit 0
fi
[ $# -eq 2 ] || usage
csv=$2

# --- the file -----------------------------------------------------------
[ -f "$csv" ] && [ -r "$csv" ] || die "cannot read $csv"
case $csv in
*\'* | *\"* | *\\* | *$'\n'* | \|*) die "rename $csv: quotes, backslashes, line breaks and a leading | are not taken in a file name" ;;
esac
iconv -f UTF-8 -t UTF-8 "$csv" >/dev/null 2>&1 ||
    die "$csv is not UTF-8; convert it first, e.g. iconv -f CP949 -t UTF-8 $csv > ${csv%.csv}-utf8.csv"

# The header: names trimmed, unquoted and lower-cased, a byte-order mark and
# a carriage return dropped.
IFS= read -r header <"$csv" || [ -n "$header" ] || die "$csv has no header row"
header=${header#$'\xef\xbb\xbf'}
header=${header%$'\r'}
columns=()
IFS=',' read -r -a fields <<<"$header"
for f in "${fields[@]}"; do
    f=$(printf '%s' "$f" | tr -d '"' | tr '[:upper:]' '[:lower:]')
    f=${f#"${f%%[! ]*}"}
    f=${f%"${f##*[! ]}"}
    line=$(catalogue "$table" | awk -v c="$f" '$1 == c')
    [ -n "$line" ] || die "$table has no column \"$f\" (scripts/load-master.sh --columns $table lists them)"
    case $line in *program*) die "$table.$f is kept by the program: leave it out of the file" ;; esac
    for c in "${columns[@]}"; do [ "$c" != "$f" ] || die "\"$f\" stands twice in the header"; done
    columns+=("$f")
done
while read -r name _ rules; do
    case ",$rules," in *,must,*) ;; *) continue ;; esac
    # grep reads every name (no -q): quitting at the first match could end
    # printf on a broken pipe, which pipefail would take for a missing name.
    printf '%s\n' "${columns[@]}" | grep -x "$name" >/dev/null || die "the header of $csv lacks $name, which $table needs"
done < <(catalogue "$table")

# --- the database -------------------------------------------------------
home=${ORVSQL_HOME:-$HOME/.local/share/orvsql}
home=${home%/}
line_of() { # line N of a file, without its carriage return and outer blanks
    sed -n "$2p" "$1" 2>/dev/null | tr -d '\r' | sed 's/^ *//; s/ *$//'
}
server='(local)'
dbname=orvsql
if [ -f "$home/OrvSql_Server.ini" ]; then
    server=$(line_of "$home/OrvSql_Server.ini" 1)
    dbname=$(line_of "$home/OrvSql_Server.ini" 2)
fi
[[ $dbname =~ ^[A-Za-z0-9_][A-Za-z0-9_-]{0,62}$ ]] || die "not a database name: $dbname ($home/OrvSql_Server.ini)"
role=sa
if [ -f "$home/orvsql.conf" ]; then
    role=$(awk -F= '/^[ \t]*\[/ { s = $0 } s ~ /\[database\]/ && $1 ~ /^[ \t]*login_id[ \t]*$/ { print $2 }' \
        "$home/orvsql.conf" | tr -d '"\r' | sed 's/^ *//; s/ *$//' | tail -n 1)
    role=${role:-sa}
fi

sqlite=false
shopt -s nocasematch
[[ $server == "(local)" ]] && sqlite=true
shopt -u nocasematch

# --- the statements -----------------------------------------------------
# The file goes into a temporary table of text (and on PostgreSQL typed
# numbers), then one INSERT takes every row, trimmed, upper-cased where the
# program stores a code so, checked, and with the default (' ' or 0) for a
# blank value; the columns the file lacks take their defaults. A value that
# fails its check becomes NULL, which the table's NOT NULL refuses.
load="load_$table"
temp_columns=()
inner=()
outer=()
for c in "${columns[@]}"; do
    read -r _ type rules < <(catalogue "$table" | awk -v c="$c" '$1 == c')
    rules=",$rules,"
    if [[ $type == varchar* ]]; then
        width=${type//[^0-9]/}
        temp_columns+=("$c text")
        if $sqlite; then v="trim($c)"; else v="trim(COALESCE($c, ''))"; fi
        case $rules in *,digits,*) v="replace($v, '-', '')" ;; esac
        case $rules in *,point,*)
            v="CASE WHEN length($v) > 3 AND $v NOT LIKE '%.%' THEN substr($v, 1, 3) || '.' || substr($v, 4) ELSE $v END" ;;
        esac
        case $rules in *,upper,*) v="upper($v)" ;; esac
        inner+=("$v AS $c")
        if [[ $rules == *,date,* ]]; then
            if $sqlite; then
                outer+=("CASE WHEN length($c) = 8 AND $c NOT GLOB '*[^0-9]*' THEN $c END")
            else
                outer+=("CASE WHEN length($c) = 8 AND $c NOT SIMILAR TO '%[^0-9]%' THEN $c END")
            fi
        elif [[ $rules == *,key,* ]]; then
            outer+=("CASE WHEN length($c) BETWEEN 1 AND $width THEN $c END")
        else
            outer+=("CASE WHEN length($c) <= $width THEN COALESCE(NULLIF($c, ''), ' ') END")
        fi
    else
        sqltype=${type/_/ }
        range=$(printf '%s' "$rules" | grep -o ',[0-9]*-[0-9]*,' | tr -d ',' || true)
        inner+=("$c")
        if $sqlite; then
            temp_columns+=("$c numeric")
            bounds="-32768 AND 32767"
            [ -z "$range" ] || bounds=${range/-/ AND }
            case $sqltype in
            smallint) ok="typeof($c) = 'integer' AND $c BETWEEN $bounds" ;;
            integer) ok="typeof($c) = 'integer' AND $c BETWEEN -2147483648 AND 2147483647" ;;
            *) ok="typeof($c) IN ('integer', 'real')" ;;
            esac
            if [ -n "$range" ]; then
                outer+=("CASE WHEN $ok THEN $c END")
            else
                outer+=("CASE WHEN $ok THEN $c WHEN trim($c) = '' THEN 0 END")
            fi
        else
            temp_columns+=("$c $sqltype")
            if [ -n "$range" ]; then
                outer+=("CASE WHEN $c BETWEEN ${range/-/ AND } THEN $c END")
            else
                outer+=("COALESCE($c, 0)")
            fi
        fi
    fi
done

join() { # join SEPARATOR ITEMS...
    local sep=$1 out=$2
    shift 2
    for i in "$@"; do out+="$sep$i"; done
    printf '%s' "$out"
}
create="CREATE TEMP TABLE $load ($(join ', ' "${temp_columns[@]}"))"
if $sqlite; then source="temp.$load"; else source=$load; fi
insert="INSERT INTO $table ($(join ', ' "${columns[@]}"))
SELECT
 $(join $',\n ' "${outer[@]}")
FROM (SELECT $(join ', ' "${inner[@]}") FROM $source) AS v"

# The command: its program, options and database on the first line, then
# one statement a line (each after -c for psql).
if $sqlite; then
    dbfile="$home/$dbname.db"
    head=(sqlite3 -bail "$dbfile")
    each=""
    statements=(".timeout 30000" "$create" ".import --csv --skip 1 --schema temp '$csv' $load" "$insert")
else
    [[ $server =~ ^([A-Za-z0-9._-]+|\[[0-9A-Fa-f:]+\])(:([0-9]{1,5}))?$ ]] ||
        die "not a server name: $server ($home/OrvSql_Server.ini)"
    host=${BASH_REMATCH[1]}
    host=${host#[}
    host=${host%]}
    port=${BASH_REMATCH[3]}
    [[ $role =~ ^[A-Za-z_][A-Za-z0-9_]{0,62}$ ]] || die "not a role name: $role ($home/orvsql.conf)"
    head=(psql -X -q -v ON_ERROR_STOP=1 -1 -h "$host")
    [ -z "$port" ] || head+=(-p "$port")
    head+=(-U "$role" -d "$dbname")
    each=-c
    statements=("SET client_encoding TO 'UTF8'" "$create" "\\copy $load FROM '$csv' csv header" "$insert")
fi
command=("${head[@]}")
for s in "${statements[@]}"; do
    [ -z "$each" ] || command+=("$each")
    command+=("$s")
done

# --- print or run -------------------------------------------------------
# An argument as a shell takes it back: plain when it needs no quotes (a
# path under the home folder as ~/...), else in double quotes, else in
# single ones.
quoted() {
    local a=$1 plain='^[A-Za-z0-9_./:@%+=-]+$'
    if [[ $a == "$HOME"/* && ${a#"$HOME"} =~ $plain ]]; then
        printf '~%s' "${a#"$HOME"}"
    elif [[ $a =~ $plain ]]; then
        printf '%s' "$a"
    elif [[ $a != *[\"\$\`!]* && $a != *'\\'* ]]; then
        printf '"%s"' "$a"
    elif [[ $a != *\'* ]]; then
        printf "'%s'" "$a"
    else
        printf '%q' "$a"
    fi
}
if [ "$mode" = print ]; then
    out=""
    for a in "${head[@]}"; do out+="${out:+ }$(quoted "$a")"; done
    for s in "${statements[@]}"; do out+=$' \\\n  '"${each:+$each }$(quoted "$s")"; done
    printf '%s\n' "$out"
    exit 0
fi

if $sqlite; then
    command -v sqlite3 >/dev/null || die "sqlite3 is not installed (scripts/deps.sh installs it)"
    [ -f "$dbfile" ] || die "no database $dbfile: start the program once first"
else
    command -v psql >/dev/null || die "psql is not installed (Debian package postgresql-client)"
    password=$(line_of "$home/OrvSql.ini" 1)
    if [ -n "$password" ]; then export PGPASSWORD="$password"; fi
fi
"${command[@]}" || die "nothing loaded into $table"
echo "$table: $csv loaded"
