#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qorvel's speed and memory: the default form and --csv against the shared floor (throughput and
# peak memory on 1,000,000 lines), the German form, the Alphabetic mode, --exact and files as
# arguments against the default, peak memory on one long record, and one product's start-up
# against a program that only loads the same libraries.
# Usage: bench/cli.sh [rounds]   (default 7; BATCH_RATIO: the floor's ratio.sh if elsewhere)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
ratio=${BATCH_RATIO:-../shared/tools/batch/ratio.sh}
[ -f "$ratio" ] || { echo "ratio.sh not found at $ratio (set BATCH_RATIO)" >&2; exit 2; }
scripts/install-deps g++ python3 >/dev/null
scripts/build >/dev/null
build=$PWD/$(build_dir)
rounds=${1:-7}
work=$(mktemp -d)
at_exit "rm -rf '$work'"
TMPDIR=$work bash "$ratio" -r "$rounds" -- "$build/cli/qorvel"
echo "--csv:"
TMPDIR=$work bash "$ratio" -r "$rounds" -s , -- "$build/cli/qorvel" --csv
python3 bench/cli_forms.py "$build/cli/qorvel" "$build/bench/bench_cli_baseline" \
  "$work/batch-ratio/input-1000000.tsv" "$rounds"
