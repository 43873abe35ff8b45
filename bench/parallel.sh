#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qorvel on several threads: -j 1, -j 2 and -j 8 against the shared single-thread floor, each
# interleaved with the floor in its own run, on 1,000,000 and 10,000,000 lines; time ratio,
# lines per second and peak memory.
# Usage: bench/parallel.sh [rounds] [lines...]   (default 5 rounds, 1000000 10000000 lines;
#   BATCH_RATIO: the floor's ratio.sh if elsewhere; JOBS: the job counts, default "1 2 8")
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
ratio=${BATCH_RATIO:-../shared/tools/batch/ratio.sh}
[ -f "$ratio" ] || { echo "ratio.sh not found at $ratio (set BATCH_RATIO)" >&2; exit 2; }
scripts/install-deps g++ python3 >/dev/null
scripts/build >/dev/null
build=$PWD/$(build_dir)
rounds=${1:-5}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 10000000)
read -r -a jobs <<<"${JOBS:-1 2 8}"
work=$(mktemp -d)
at_exit "rm -rf '$work'"
for lines in "${sizes[@]}"; do
  for j in "${jobs[@]}"; do
    printf '%s lines, -j %s: ' "$lines" "$j"
    TMPDIR=$work bash "$ratio" -n "$lines" -r "$rounds" -- "$build/cli/qorvel" -j "$j"
  done
done
