#!/usr/bin/env bash
# Times ./test.sh as CI runs it: in a fresh clone of the committed HEAD,
# limited to two cores (CI_TIME_CORES, default 0,1).
#   cold: the compiler cache disabled;
#   warm: in a second fresh clone at another path, after a third one has
#         filled the cache.
# Prints both wall times, their test and CPU times, the size of the code and
# the machine's load (other builds on the machine make the wall times noisy).
# A run whose tests fail is still timed and named; the logs stay in the
# printed folder.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
CORES=${CI_TIME_CORES:-0,1}
HEAD=$(git rev-parse HEAD)

work=$(mktemp -d /tmp/orvsql-ci-time.XXXXXX)
trap 'rm -rf "$work/cold" "$work/fill" "$work/warm"' EXIT

clone() {
    git clone -q --no-checkout "$ROOT" "$work/$1"
    git -C "$work/$1" checkout -q "$HEAD"
}

# run NAME [VAR=VALUE...]: ./test.sh in clone NAME; prints its wall seconds.
# NAME.times gets the CPU time of the compilers and the tests (user and
# system; its second line), which other work on the machine inflates far less than the wall
# time; the PostgreSQL server runs detached and is not in them.
run() {
    local name=$1
    shift
    local start end
    start=$(date +%s.%N)
    if ! (
        cd "$work/$name"
        status=0
        env "$@" taskset -c "$CORES" ./test.sh >"$work/$name.log" 2>&1 || status=$?
        times >"$work/$name.times" # not in a pipe: that would be a shell of its own
        exit $status
    ); then
        grep -A20 -E '^The following tests FAILED|error:|FAILED:' "$work/$name.log" | head -30 >&2
        echo "ci-time: ./test.sh failed in the $name clone ($work/$name.log)" >&2
    fi
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f\n", e - s }'
}

minutes() { printf '%d min %02d s' "$(($1 / 60))" "$(($1 % 60))"; }

lines=$(cd "$ROOT" && git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' | xargs cat | wc -l)
echo "HEAD $(git log -1 --format='%h %s' | cut -c1-70)"
echo "logs: $work"
echo "code: $lines lines of .cpp and .h under src/ and tests/; cores: $CORES"
echo "load before: $(uptime | sed 's/.*load average: //')"

# CI_TIME_RUNS=warm times the warm run only (the cold one takes several times
# as long).
cold=0
if [ "${CI_TIME_RUNS:-cold,warm}" != warm ]; then
    clone cold
    cold=$(run cold CCACHE_DISABLE=1)
    echo "load after the cold run: $(uptime | sed 's/.*load average: //')"
    rm -rf "$work/cold"
fi

clone fill
run fill >/dev/null
rm -rf "$work/fill"
clone warm
stats="$work/warm.ccache-stats"
warm=$(run warm CCACHE_STATSLOG="$stats")
echo "load after the warm run: $(uptime | sed 's/.*load average: //')"

per_kloc=$(awk -v t="$cold" -v n="$lines" 'BEGIN { printf "%.1f", t / (n / 1000) }')
tests() { sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec$/\1/p' "$work/$1.log" | cut -d. -f1; }
echo
cpu() { awk 'NR == 2 { gsub(/[ms]/, " "); printf "%.0f", $1 * 60 + $2 + $3 * 60 + $4 }' "$work/$1.times"; }
if [ "$cold" != 0 ]; then
    echo "cold (no compiler cache): $(minutes "$cold"), tests $(tests cold) s, cpu $(cpu cold) s  ($per_kloc s per 1000 lines)"
fi
echo "warm (cache filled):      $(minutes "$warm"), tests $(tests warm) s, cpu $(cpu warm) s"
if [ -s "$stats" ]; then
    echo "the warm run's compiler cache:"
    CCACHE_STATSLOG="$stats" ccache --show-log-stats | sed -n '/^Cacheable/,/^Local storage/p' | sed '$d'
fi
