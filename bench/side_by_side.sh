#!/usr/bin/env bash
# Runs one benchmark program of this tree and of an earlier commit by turns in one session, so
# that both meet the same load on the machine, and prints the median of each benchmark over the
# rounds for both. The commit is built in a worktree of its own with this tree's benchmark
# program and headers copied in, so that both measure the same thing.
#
#   bench/side_by_side.sh COMMIT PROGRAM [ROUNDS] [-- benchmark flags]
#   e.g. SIDE_BY_SIDE_JOBS=4 xvfb-run -a -s "-screen 0 1280x1024x24" \
#            bench/side_by_side.sh 69823a2 long_text_view_bench 7
#
# What it does to the machine and the repository:
# - It adds a detached git worktree of COMMIT to this repository, at $SIDE_BY_SIDE_DIR (default
#   ${TMPDIR:-/tmp}/marbolt-COMMIT), and removes it again when it ends, however it ends. A
#   directory that is already there is taken as such a worktree and left in place, so a worktree
#   added by hand (git worktree add --detach DIR COMMIT) can serve several runs.
# - It builds Release trees of both (build-rel in each), the whole program library included, with
#   $SIDE_BY_SIDE_JOBS parallel compile jobs: 2 unless the caller says more, whatever the number
#   of cores, so that a run beside other work does not take the whole machine.
#
# Programs that paint need a display: run the script under xvfb-run.
set -euo pipefail

commit=${1:?commit}
program=${2:?benchmark program, e.g. long_text_view_bench}
rounds=${3:-5}
shift $(($# < 3 ? $# : 3))
[[ ${1:-} == -- ]] && shift
extra=("$@")

root=$(cd "$(dirname "$0")/.." && pwd)
other=${SIDE_BY_SIDE_DIR:-${TMPDIR:-/tmp}/marbolt-$commit}
jobs=${SIDE_BY_SIDE_JOBS:-2}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "SIDE_BY_SIDE_JOBS must be a count of jobs, not '$jobs'" >&2; exit 2; }

build() {
    cmake -S "$1" -B "$1/build-rel" -DCMAKE_BUILD_TYPE=Release -DMARBOLT_TESTS=OFF >/dev/null
    cmake --build "$1/build-rel" -j"$jobs" --target marbolt_data "$program" >/dev/null
}

results=$(mktemp)
added=
cleanup() {
    rm -f "$results"
    if [[ -n $added ]]; then
        git -C "$root" worktree remove --force "$other" || echo "could not remove the worktree $other" >&2
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [[ ! -d $other ]]; then
    added=yes
    git -C "$root" worktree add --detach "$other" "$commit" >/dev/null
fi
cp "$root"/bench/*.h "$root/bench/$program.cpp" "$other/bench/"
build "$root"
build "$other"

# Each median row as "side,name,value,unit", and each of its counters (name=value, with the
# reporter's k, M, G and m suffixes) as a row of its own.
medians='$1 ~ /_median$/ {
    sub(/_median$/, "", $1)
    print side "," $1 "," $2 "," $3
    for (i = 7; i <= NF; ++i) {
        if (split($i, kv, "=") != 2) continue
        v = kv[2]; scale = 1
        if (v ~ /k$/) scale = 1e3; else if (v ~ /M$/) scale = 1e6; else if (v ~ /G$/) scale = 1e9; else if (v ~ /m$/) scale = 1e-3
        sub(/[kMGm]$/, "", v)
        print side "," $1 " " kv[1] "," v * scale ","
    }
}'
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((round = 1; round <= rounds; ++round)); do
    for side in this "$commit"; do
        dir=$root
        [[ $side == this ]] || dir=$other
        (cd "$dir/build-rel/bench" &&
            LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1} ./"$program" --benchmark_color=false \
                --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "${extra[@]}" 2>/dev/null) |
            awk -v side="$side" -f <(echo "$medians") >>"$results"
    done
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"

# The median over the rounds of each side's per-round median, and their ratio.
printf '%-64s %13s %13s %6s\n' benchmark this "$commit" ratio
cut -d, -f2 "$results" | awk '!seen[$0]++' | while read -r name; do
    median() {
        awk -F, -v side="$1" -v name="$name" '$1 == side && $2 == name { print $3 }' "$results" | sort -g |
            awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
    }
    unit=$(awk -F, -v name="$name" '$2 == name { print $4; exit }' "$results")
    mine=$(median this)
    theirs=$(median "$commit")
    ratio=$(awk -v a="$mine" -v b="$theirs" 'BEGIN { if (a != "" && b > 0) printf "%.2f", a / b; else print "-" }')
    printf '%-64s %10.1f %-2s %10.1f %-2s %6s\n' "$name" "${mine:-0}" "$unit" "${theirs:-0}" "$unit" "$ratio"
done
