#!/usr/bin/env bash
# One command from a fresh machine to Kelmora running on the bundled national data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/stage/Kelmora
