#!/usr/bin/env bash
# Fails when a C++ file of the tree does not follow .clang-format; names each such file. With --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "format: clang-format is missing (bash scripts/deps.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null || find app bench engine examples game toolkit tests assets \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null)
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    echo "format: formatted ${#files[@]} files"
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
        bad+=("$f")
    fi
done
if [ ${#bad[@]} -ne 0 ]; then
    echo "format: ${#bad[@]} of ${#files[@]} files do not follow .clang-format:" >&2
    printf '    %s\n' "${bad[@]}" >&2
    echo "format: run 'bash scripts/check-format.sh --fix' and commit" >&2
    exit 1
fi
echo "format: all ${#files[@]} files follow .clang-format"
