#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and memory of the real program against a bare Qt window of the same widgets,
# interleaved under Xvfb. Usage: bench/startup.sh [rounds]   (default 15)
# Uses the shared start-up tool; point STARTUP_RATIO at its ratio.sh if it lives elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
ratio=${STARTUP_RATIO:-../shared/tools/startup/ratio.sh}
[ -f "$ratio" ] || { echo "ratio.sh not found at $ratio (set STARTUP_RATIO)" >&2; exit 2; }
scripts/install-deps xvfb libx11-dev libxres-dev python3 >/dev/null
scripts/build >/dev/null
bash "$ratio" "$PWD/$(build_dir)/app/qorvel-calc" "${1:-15}"
