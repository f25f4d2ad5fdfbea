#!/usr/bin/env bash
# The libFuzzer targets of fuzz/ (clang, address and undefined-behaviour sanitizers), built with the `fuzz` preset.
#
#   bash scripts/fuzz.sh TARGET MINUTES [WORKERS]   fuzzes one target (WORKERS processes, default 1) and keeps
#                                                  going past faults; every faulting input is kept
#   bash scripts/fuzz.sh --replay                  runs every target once over its seed corpus, no mutation
#                                                  (what the test command does)
#   bash scripts/fuzz.sh --list                    the targets
#
# Targets: store_import, store_set, money_text, script_line, language_file (fuzz/README.md says what each checks).
# A long run starts from fuzz/TARGET/corpus and grows build/fuzz/corpus/TARGET; faulting inputs go to
# build/fuzz/artifacts/TARGET-<time>/, the log to build/fuzz/logs/; at the end each faulting input is replayed
# alone and the faults are counted by kind. TESSAR_FUZZ_SKIP (comma-separated names from
# fuzz/README.md) steps around a named fault while it is being mended.
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS=(store_import store_set money_text script_line language_file)
CXX_FUZZ=clang++-14

usage()
{
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

# libFuzzer ships with clang's runtime libraries (Debian: clang-14 and libclang-rt-14-dev).
have_libfuzzer()
{
    command -v "$CXX_FUZZ" >/dev/null 2>&1 || return 1
    local lib
    lib=$("$CXX_FUZZ" -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null) || return 1
    [ -f "$lib" ]
}

build()
{
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"
}

bin() { echo "build/fuzz/fuzz/tessar_fuzz_$1"; }

case "${1:-}" in
--list)
    printf '%s\n' "${TARGETS[@]}"
    exit 0
    ;;
--replay)
    if ! have_libfuzzer; then
        echo "== fuzz: skipped: $CXX_FUZZ with libFuzzer is missing (Debian packages clang-14 and libclang-rt-14-dev;" \
            "bash scripts/deps.sh installs them)"
        exit 0
    fi
    echo "== fuzz: configure and build"
    build
    echo "== fuzz: replay the seed corpora"
    failed=0
    for t in "${TARGETS[@]}"; do
        if log=$("$(bin "$t")" -runs=0 "fuzz/$t/corpus" 2>&1); then
            echo "fuzz: $t: $(find "fuzz/$t/corpus" -type f | wc -l) inputs, no fault"
        else
            echo "$log" | tail -40
            echo "fuzz: $t: FAULT replaying fuzz/$t/corpus" >&2
            failed=1
        fi
    done
    exit "$failed"
    ;;
"" | -h | --help)
    usage
    ;;
esac

target=$1
minutes=${2:-}
workers=${3:-1}
[[ " ${TARGETS[*]} " == *" $target "* ]] || { echo "fuzz: no target '$target' (--list)" >&2; exit 2; }
[[ "$minutes" =~ ^[0-9]+$ && "$minutes" -gt 0 ]] || usage
[[ "$workers" =~ ^[0-9]+$ && "$workers" -gt 0 ]] || usage
if ! have_libfuzzer; then
    echo "fuzz: $CXX_FUZZ with libFuzzer is missing (bash scripts/deps.sh installs clang-14 and libclang-rt-14-dev)" >&2
    exit 1
fi
build >/dev/null
stamp=$(date +%Y%m%d-%H%M%S)
corpus=build/fuzz/corpus/$target
artifacts=build/fuzz/artifacts/$target-$stamp
mkdir -p "$corpus" "$artifacts" build/fuzz/logs
log=build/fuzz/logs/$target-$stamp.log
dict=()
[ -f "fuzz/$target/dict" ] && dict=(-dict="fuzz/$target/dict")
echo "fuzz: $target for $minutes min on $workers worker(s)${TESSAR_FUZZ_SKIP:+, skipping $TESSAR_FUZZ_SKIP}; log $log"
# Fork mode: a fault ends one worker's job, not the run, so one run reports every fault it meets.
"$(bin "$target")" -fork="$workers" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout=10 \
    -max_total_time=$((minutes * 60)) -artifact_prefix="$artifacts/" "${dict[@]}" \
    "$corpus" "fuzz/$target/corpus" >"$log" 2>&1 || true
execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
echo "fuzz: $target: ${execs:-0} executions"
# Each kept input replayed alone, sorted by what went wrong (one example of each).
declare -A count example
while IFS= read -r -d '' f; do
    what=$("$(bin "$target")" "$f" 2>&1 | grep -m1 -oE 'fuzz check failed at [^ ]+ [^:]*|[^ ]+: runtime error: [a-z -]+|ERROR: AddressSanitizer: [a-z-]+|out-of-memory|ERROR: libFuzzer: [a-z -]+' || true)
    what=${what:-no fault when replayed alone}
    count[$what]=$((${count[$what]:-0} + 1))
    example[$what]=${example[$what]:-$f}
done < <(find "$artifacts" -type f -print0 | sort -z)
for what in "${!count[@]}"; do
    echo "    ${count[$what]} x $what (e.g. ${example[$what]})"
done
