#!/usr/bin/env bash
# The save file reader's fuzzer alone: fuzz-save-codec.sh [SECONDS] (default 600). scripts/fuzz.sh
# runs it with the others; this name stays for habits and old notes.
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/fuzz.sh" "${1:-600}" save_codec
