#!/usr/bin/env bash
# One command from a fresh machine to Kelmora running on the bundled national data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
echo "kelmora-query on the bundled data: type commands (cities<TAB>北海道, addr<TAB>1000005, ...), end with Ctrl+D." >&2
exec build/stage/kelmora-query build/stage
