#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark executable found below the given build folder's bench/.
set -euo pipefail
dir=${1:-build/bench}
status=0
for b in $(find "$dir/bench" -maxdepth 2 -type f -executable -name '*_bench' | sort); do
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
