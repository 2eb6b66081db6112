#!/usr/bin/env bash
# Sets up, builds and runs the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBVN_BUILD_TESTS=OFF
echo "Brevanto Forms: the libraries are built in $root/build; the designer window is not built yet."
