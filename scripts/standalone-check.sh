#!/usr/bin/env bash
# Compiles C++ sources one at a time, as the default build (unity batches
# off) does. A source that compiles only inside its unity batch, because it
# leans on an include, a using-directive or a declaration of a source before
# it in the batch, fails here.
#
#   scripts/standalone-check.sh        what changed since the commit named in
#                                      scripts/standalone-base: the changed
#                                      sources (also uncommitted and new ones),
#                                      the source beside each changed header
#                                      (it includes its header first), and,
#                                      where a changed header lost an include
#                                      line, every source that includes it,
#                                      directly or through other headers
#   scripts/standalone-check.sh --all  every source; when all compile and
#                                      nothing is uncommitted, the current
#                                      commit goes into scripts/standalone-base
#                                      (commit that file)
#
# Every source alone takes about 90 minutes of CPU time with an empty
# compiler cache, four times the unity build; so ./test.sh (with
# ORV_STANDALONE_CHECK=1, as CI runs it) checks only what changed since the
# last whole check, at about 5 s of CPU time a source. The objects go through
# the compiler cache into STANDALONE_BUILD_DIR (default build-standalone).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BASE_FILE=scripts/standalone-base
DIR=${STANDALONE_BUILD_DIR:-build-standalone}

all=0
[ "${1:-}" = "--all" ] && all=1

sources_of() { grep -E '^(src|tests|bench)/.*\.cpp$' || true; }

# The include lines that name the headers on stdin: written from src/,
# tests/ or bench/ ("app/db/class_adoengine.h"), or by the bare name from
# the same folder (which may also match a namesake elsewhere: one source
# more to check).
include_lines() { sed -E 's#^(src|tests|bench)/##; p; s#.*/##' | sed 's/.*/#include "&"/' | sort -u; }

# The headers on stdin and every project header that includes one of them,
# directly or through others.
with_includers() {
    local seen next
    seen=$(sort -u)
    next=$seen
    while [ -n "$next" ]; do
        next=$(git grep -l -F -f <(printf '%s\n' "$next" | include_lines) -- 'src/*.h' 'tests/*.h' 'bench/*.h' \
            | sort -u | comm -23 - <(printf '%s\n' "$seen") || true)
        [ -n "$next" ] && seen=$(printf '%s\n%s\n' "$seen" "$next" | sort -u)
    done
    printf '%s\n' "$seen"
}

changed_since() {
    local base=$1 headers dropped h
    local changed
    changed=$( (git diff --name-only "$base" -- src tests bench; git ls-files --others --exclude-standard -- src tests bench) \
        | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
    headers=$(printf '%s\n' "$changed" | grep -E '\.h$' || true)
    # A header that dropped an include may leave an includer without a
    # declaration that a neighbour in its unity batch still gives it.
    dropped=$(for h in $headers; do
        if git diff "$base" -- "$h" | grep -qE '^-[[:space:]]*#[[:space:]]*include'; then echo "$h"; fi
    done)
    printf '%s\n' "$changed" | sources_of
    for h in $headers; do
        if [ -f "${h%.h}.cpp" ]; then echo "${h%.h}.cpp"; fi
    done
    if [ -n "$dropped" ]; then
        git grep -l -F -f <(printf '%s\n' "$dropped" | with_includers | include_lines) \
            -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' || true
    fi
}

if [ $all -eq 1 ]; then
    selected=$(git ls-files -- src tests bench | sources_of)
else
    base=$(tr -d '[:space:]' <"$BASE_FILE")
    if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
        echo "standalone check: the commit $base named in $BASE_FILE is not in this clone" >&2
        exit 1
    fi
    selected=$(changed_since "$base" | sed '/^$/d' | sort -u)
fi

count=$(printf '%s\n' "$selected" | sed '/^$/d' | wc -l)
if [ "$count" -eq 0 ]; then
    echo "standalone check: no source to check since $(cut -c1-12 "$BASE_FILE")"
    exit 0
fi

cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WARNINGS_AS_ERRORS=ON -DORV_UNITY=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# Each source's object, from the compile commands, whose "command" ends with
# "-o <object> -c <source>".
objects=$(awk -v root="$ROOT/" '
    /"command":/ { if (match($0, /-o [^ ]+ -c /)) obj = substr($0, RSTART + 3, RLENGTH - 7) }
    /"file":/ {
        f = $0
        sub(/^[^:]*: "/, "", f); sub(/"[,]?$/, "", f)
        if (index(f, root) == 1) print substr(f, length(root) + 1) "\t" obj
    }' "$DIR/compile_commands.json" | sort -u |
    join -t $'\t' - <(printf '%s\n' "$selected") | cut -f2)

built=$(printf '%s\n' "$objects" | sed '/^$/d' | wc -l)
echo "standalone check: $built sources one by one ($((count - built)) others not in this build)"
start=$(date +%s)
# shellcheck disable=SC2086
ninja -C "$DIR" -k 0 $objects
echo "standalone check: done in $(($(date +%s) - start)) s"

if [ $all -eq 1 ]; then
    if [ -n "$(git status --porcelain -- src tests bench)" ]; then
        echo "standalone check: every source compiles alone; uncommitted changes, so $BASE_FILE is left as it is"
    else
        git rev-parse HEAD >"$BASE_FILE"
        echo "standalone check: every source compiles alone; $BASE_FILE now names $(git rev-parse --short HEAD)"
    fi
fi
